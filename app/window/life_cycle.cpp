// A window from its set-up to its close, and the windows and sessions that it opens.
#include "app/Unit31.h"
#include "app/Unit32.h"
#include "app/qvanfront.h"
#include "platform/system/environment.h"
#include "platform/system/processes.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr int kNewSessionOffset = 50;

void BeepNoForm()
{
    constexpr int kFrequency = 1000;
    constexpr int kMilliseconds = 100;
    Beep(kFrequency, kMilliseconds);
}

} // namespace

// The editor owns its panels, for the session that ends with it may still have something to show.
void tQuorvanEditor::SetupComponent()
{
    LogWriteln("tQuorvanEditor.SetupComponent Begin");
    TQvanFeatureEditor::SetupComponent();
    // Set after the inherited set-up and in force for the rest of this method, including the early
    // return without a form.
    const TScopedValue settingUp(FSettingUp, true);
    FEditorName = "QVCMD";
    FConvertLineEnds = FDetectMsDoc = FDetectUtf8 = true;
    // Without a form no panels are created. Windows() and Resize() test FTopPanel for this reason.
    if (!FForm) {
        BeepNoForm();
        return;
    }
    FTopPanel = Create<TControlPanel>(this, *this);
    FBottomPanel = Create<TDirectoryPanel>(this, *this);
    LogWriteln("tQuorvanEditor.SetupComponent End");
}

// A new text is Linux text.
void tQuorvanEditor::InitDocument()
{
    TQvanFeatureEditor::InitDocument();
    SetEditOptions((GetEditOptions() & ~eoBackup) | eoPersistentBlocks | eoTypeReplacesBlock);
    SetUtf8File(true);
    SetLineEndStyle(TLineEndStyle::Lf);
}

// The order matters: the settings are loaded on top of what the main window supplies, and
// FontNumber() is asked only afterwards, because the font number is one of those settings.
void tQuorvanEditor::AttachToDocument(TEditor* owner)
{
    TQvanFeatureEditor::AttachToDocument(owner);
    const TScopedValue settingUp(FSettingUp, true);
    FFeelingArray = Main().FFeelingArray;
    LoadSettings();
    SetFontIndex(FontNumber(), FontNumber());
}

// Lists the views that have their panels, and whatever is shown in all windows goes through this
// list. The cast requires every view of the document to be a tQuorvanEditor.
std::vector<tQuorvanEditor*> tQuorvanEditor::Windows() const
{
    std::vector<tQuorvanEditor*> windows;
    for (TEditor* view : Views()) {
        if (auto* window = static_cast<tQuorvanEditor*>(view); window->FTopPanel)
            windows.push_back(window);
    }
    return windows;
}

void tQuorvanEditor::Show()
{
    LogWriteln("tQuorvanEditor.Show Begin");
    TQvanFeatureEditor::Show();
    // The flag is cleared before the call, so showing the window again, even from within
    // FirstShow(), does not start or join a session twice.
    if (std::exchange(FFirstShowPending, false))
        FirstShow();
    LogWriteln("tQuorvanEditor.Show End");
}

void tQuorvanEditor::FirstShow()
{
    {
        // The lock ends with this block, before the session is started or joined.
        const auto lock = LockUpdate();
        UpdateMetrics();
        SetFont(GetEntryFont(FontNumber()));
        ReadWrapAndFeeling();
    }
    // The window that owns the document runs the session; a further view only joins it.
    if (OwnsDocument())
        StartSession();
    else
        JoinSession();
    UpdateAllStatusControls();
    BuildSystemMenuItems();
    LogWriteln("Posting FinalShow");
    // The rest is posted, not called, so it does not run inside this Show().
    PostMsg(WM_FINALSHOW);
}

void tQuorvanEditor::StartSession()
{
    CheckHelperExists();
    StartExternProgThread();
    // The earlier output is put back before the shell starts and can add its own.
    RestoreOutputHistory();
    StartShell();
}

// LED, icon and directories are otherwise renewed only when something changes, so a window that
// comes later has to fetch their present state itself.
void tQuorvanEditor::JoinSession()
{
    const tQuorvanEditor& main = Main();
    SetLedColor(&FTopPanel->Led(), GetPromptState() ? clGreen : clRed);
    UpdateWindowIcon();
    FTopPanel->Trackbar().SetPosition(GetOutputSpeed());
    FBottomPanel->SetText(main.FBottomPanel->Text());
    CopySearchMarks(main);
}

void tQuorvanEditor::FinalShow()
{
    LogWriteln("QuorvanEditor.FinalShow Begin");
    TQvanFeatureEditor::FinalShow();
    AskFirstRunQuestions();
    // A further window has read the profile again, whose language and key map hold for all.
    for (tQuorvanEditor* window : Windows())
        window->RefreshSettings();
    UpdateAllStatusControls();
    LogWriteln("QuorvanEditor.FinalShow End");
}

void tQuorvanEditor::AskFirstRunQuestions()
{
    // Asked only while the profile records no executed version, and once per session, since the
    // main window keeps the answers for the windows that follow.
    if (OwnSettings().LastExecutedVersion != 0 || Main().FFirstRunAnswers)
        return;
    const auto ask = [this](std::string_view text) { return MessageBox(text, mbYesNo, mtConfirmation) == mrYes; };
    // The first question is in both languages because none is chosen yet; the next one already
    // follows the answer.
    SetLanguage(ask("German language (Deutsche Sprache?)") ? kGerman : kEnglish);
    if (ask(Choose(
            "Wollen Sie Wordstar (\"IDE klassisch\") Tastaturbelegung und Detailverhalten statt Windows/CUA "
            "Standardbelegung/verhalten?",
            "Do you want to have Wordstar (\"IDE classic\") keymapping and detail behaviour instead of "
            "Windows/CUA default behaviour?"))) {
        SetKeystrokeMap(kmWordstar);
        SetDefaultFeeling();
    } else {
        SetKeystrokeMap(kmMixed);
        Feeling()[opUnderlineCaret] = true;
    }
    ApplyFeelingToAll();
    Main().FFirstRunAnswers = TFirstRunAnswers{GetLanguage(), GetKeystrokeMap(), Feeling()};
}

// A further window reads the profile, which holds none of the answers before the first save.
void tQuorvanEditor::KeepFirstRunAnswers()
{
    const std::optional<TFirstRunAnswers>& answers = Main().FFirstRunAnswers;
    if (!answers || OwnSettings().LastExecutedVersion != 0)
        return;
    // The answers replace what this window has just read, and ApplyFeeling() comes last so that it
    // works with the restored values.
    SetLanguage(answers->language);
    SetKeystrokeMap(answers->keystrokeMap);
    Feeling() = answers->feeling;
    ApplyFeeling();
}

// Menu, help titles, help file and hints depend on the language, so this has to run again after
// the language changes.
void tQuorvanEditor::RefreshSettings()
{
    BuildContextMenu();
    Application->HelpWindowTitle = "Halvors Editor 0.90" + Choose(" Dokumentation", " documentation");
    Application->HelpFile = InProgramDirectory(Choose("Quorvan-g.hlp", "Quorvan-e.hlp"));
    Application->DefaultHelpPage = "P_Intro.html";
    FTopPanel->ApplyHints();
}

void tQuorvanEditor::Message7772(TMessage& message)
{
    LogWriteln("Message7772 " + std::to_string(message.param1));
    if (message.param1 == 0)
        FOCUS();
    TQvanFeatureEditor::Message7772(message);
}

void tQuorvanEditor::Resize()
{
    TQvanFeatureEditor::Resize();
    // A resize can arrive before the panels exist, or in an editor that never got any.
    if (FTopPanel)
        UpdateStatusControls();
}

void tQuorvanEditor::FOCUS()
{
    if (!FClosing)
        TQvanFeatureEditor::FOCUS();
}

// A further view just detaches, and the session goes on. For the owner, a refusal by the inherited
// query leaves everything open; after that point the close is no longer called off.
bool tQuorvanEditor::CloseQuery()
{
    const TScopedValue closing(FClosing, true);
    LogWriteln("tQuorvanEditor.CloseQuery");
    if (!OwnsDocument()) {
        DetachView();
        return true;
    }
    if (!TQvanFeatureEditor::CloseQuery())
        return false;
    // The session has ended, so this is the last chance to keep the transcript somewhere else.
    if (GetSaveOutputHistory() && !StoreOutputHistory())
        SaveAsDialog();
    CloseOtherViews();
    if (Form32 && Form32->Visible())
        Form32->Close(); // which records its place
    if (Form31 && Form31->Visible())
        Form31->Close(); // which takes back a language that has not been used
    // Comes after both forms have closed, because closing them still changes what is to be saved.
    SaveSettings();
    return true;
}

void tQuorvanEditor::OpenNewView()
{
    // The new form belongs to the main form, and the new editor to its own form.
    NewView(Create<tQuorvanEditor>(Create<tEditorForm>(Application->MainForm())));
}

// No command processor reads the arguments, so the directory and the program's own path may hold anything.
void tQuorvanEditor::StartNewSession(const std::string& directory)
{
    // Saved first, so that the new process finds the present settings in the profile.
    SaveSettings();
    std::vector<std::string> arguments;
    // An empty directory is left out altogether and not passed on as an empty argument.
    if (!directory.empty())
        arguments.push_back(directory);
    // The new window is shifted so that it does not cover this one exactly: from left 100 and top
    // 200 it gets /LEFT:150 and /TOP:250.
    arguments.push_back("/LEFT:" + std::to_string(FForm->Left() + kNewSessionOffset));
    arguments.push_back("/TOP:" + std::to_string(FForm->Top() + kNewSessionOffset));
    LogWriteln("NewQuorvan Parameter: " + sys::Join(arguments, " "));
    sys::StartDetached(sys::ProgramFile(), arguments);
}

} // namespace quorvan
