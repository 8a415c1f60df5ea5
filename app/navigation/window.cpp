/*
 * Runs the navigation window, whose controls ask for a new tree, a jump, a directory change or a
 * copy by posting a message to the active editor's form. The nodes and StderrOnly are set nowhere
 * but in FillNavigationTree, so a click changes neither until that is called. Show sets up the
 * texts and the place once per opening, and closing the window stores the place for the next one.
 * A directory or command waits in NavDirectory or NavCommand for the receiver of the request.
 */
#include "app/Unit32.h"

#include "app/help_topics.h"
#include "editor/genedla.h"
#include "platform/system/text.h"
#include "shell/text/prompts.h"

namespace quorvan {
namespace {

constexpr int kFirstWidth = 560;
constexpr int kFirstHeight = 440;
constexpr int kMaxFilterLength = 255;

void PostRequest(TNavigationRequest request, int parameter = 0)
{
    // Without an active editor, or when it has no form, the main form gets the request.
    TForm* form = ActiveEditor ? ActiveEditor->EditorForm() : nullptr;
    (form ? form : Application->MainForm())->PostMsg(WM_EDITORREQUEST, request, parameter);
}

std::string ExpandCaption()
{
    return Choose("alles auf", "expand");
}

} // namespace

void tForm32::SetupComponent()
{
    TForm::SetupComponent();
    Form32 = this;
    SetName("Form32");
    OnScan = CloseOnEscape;
    SetHelpContext(P_NAVITREE.panel);
    SetWidth(kFirstWidth);
    SetHeight(kFirstHeight);
    // Must come before the handlers are tied below, since it sets the pointers to the controls.
    CreateControls();

    OnClose = [this] { FORM32ONCLOSE(); };
    ComboBox1->OnChange = Edit1->OnChange = [this](TControl*) { RequestFill(StderrOnly); };
    // Asks for the other mode; StderrOnly itself keeps its value until FillNavigationTree brings
    // the new tree.
    Button1->OnClick = [this](TControl*) { RequestFill(!StderrOnly); };
    Button2->OnClick = [this](TControl*) { BUTTON2ONCLICK(); };
    Button4->OnClick = [this](TControl*) { BUTTON4ONCLICK(); };
    Button6->OnClick = [](TControl*) { P_NAVITREE.Show(); };
    Outline1->OnItemFocus = [this](TControl*) { OUTLINE1ONITEMFOCUS(); };
    Outline1->OnDblClick = [this](TControl*) { OUTLINE1ONDBLCLICK(); };
}

void tForm32::CreateControls()
{
    TBox* content = TBox::Filling(*this);
    TBox* bar = content->Add<TBox>(bkRow);
    ComboBox1 = bar->Add<TComboBox>();
    Edit1 = bar->Add<TEdit>();
    Edit1->SetMaxLength(kMaxFilterLength);
    bar->Stretch(*Edit1);
    Button4 = bar->Add<TButton>("CD");
    Button2 = bar->Add<TButton>();
    Button1 = bar->Add<TButton>("Error");
    Button6 = bar->Add<TButton>("?");
    Button6->MakeSquare();
    Outline1 = content->Add<TOutline>();
}

void tForm32::Destroy()
{
    Form32 = nullptr;
    TForm::Destroy();
}

void tForm32::FillNavigationTree(const TWrapEditor& editor, const THistoryEntry* first, int view, bool stderrOnly)
{
    const std::string filter = Edit1->Text();
    Outline1->SetNodes(stderrOnly ? ErrorTree(first, editor, filter)
                                  : CommandTree(first, static_cast<TNavigationView>(view), filter));
    StderrOnly = stderrOnly;
    UpdateCaption();
    if (WindowState() == wsMinimized)
        SetWindowState(wsNormal);
    Show();
    BringToFront();

    // After Show, whose first run per opening fills the box and puts it back to nvByTime; set
    // earlier, the view would be lost.
    ComboBox1->SetItemIndex(view);
    ComboBox1->SetEnabled(!stderrOnly);
    Outline1->SelectLast();
    // Button4's caption depends on the mode, the view and the selection, which are all settled by
    // now.
    OUTLINE1ONITEMFOCUS();
}

void tForm32::Show()
{
    // True on the first show since the window was made or closed. The set-up runs before the form
    // shows, so that it appears in its place, and the focus is set after.
    const bool setUp = std::exchange(FSetUpPending, false);
    if (setUp)
        FORM32ONSETUPSHOW();
    TForm::Show();
    if (setUp)
        Outline1->FOCUS();
}

void tForm32::UpdateCaption()
{
    const std::string mode = StderrOnly ? Choose(" nur Befehle mit stderr", " commands with stderr only") : "";
    SetCaption(Choose("Quorvan Navigationsbaum", "Quorvan Navigation Tree") + mode);
}

void tForm32::RequestFill(bool stderrOnly) const
{
    PostRequest(stderrOnly ? nrFillStderrOnly : nrFill, ComboBox1->ItemIndex());
}

// The error mode is by time, whatever the view box says.
bool tForm32::DirectorySelected() const
{
    // A path of one node is a group: a directory such as "[C:\work]", except in the view by
    // command, where it is a command's name.
    return Outline1->SelectedPath().size() == 1 && (StderrOnly || ComboBox1->ItemIndex() != nvByCommand);
}

void tForm32::FORM32ONSETUPSHOW()
{
    NavExpanded = false;
    UpdateCaption();
    Button2->SetCaption(ExpandCaption());
    ChooseHint(R"(geben Sie hier Ausdrücke mit Jokerzeichen ein; "xyz" wird zu "*xyz*")"_850,
               R"(enter expressions with joker; "xyz" is interpretated as "*xyz*")", Edit1);
    ChooseHint("meldet das Verzeichnis als aktuelles Verzeichnis im Prompt an",
               "makes the directory current in the prompt", Button4);
    ComboBox1->SetItems(
        {Choose("zeitlich", "by time"), Choose("Verz.namen", "dir names"), Choose("Befehle", "commands")});
    ComboBox1->SetItemIndex(nvByTime);
    if (NavtreeWidth != 0) {
        SetWidth(NavtreeWidth);
        SetHeight(NavtreeHeight);
        SetTop(NavtreeTop);
        SetLeft(NavtreeLeft);
    } else {
        const TForm& main = *Application->MainForm();
        SetTop(main.Top());
        // Beside the main window's right edge, or as far right as fits: with that edge at 900, a
        // width of 560 and a screen of 1280, it is min(900, 720) = 720. A screen narrower than the
        // window gives 0.
        SetLeft(std::max(0, std::min(main.FrameRect().right, ScreenWidth() - Width())));
    }
}

void tForm32::FORM32ONCLOSE()
{
    // Makes the next Show run the set-up again, which then uses the place stored below.
    FSetUpPending = true;
    NavtreeWidth = Width();
    NavtreeHeight = Height();
    NavtreeTop = Top();
    NavtreeLeft = Left();
}

void tForm32::BUTTON2ONCLICK()
{
    if (NavExpanded)
        Outline1->FullExpand();
    else
        Outline1->FullCollapse();
    Button2->SetCaption(NavExpanded ? Choose("alles zu", "collapse") : ExpandCaption());
    NavExpanded = !NavExpanded;
}

void tForm32::BUTTON4ONCLICK()
{
    // Both are emptied first, so that at most one holds text. It is stored before the request goes
    // out, since the message itself carries just numbers.
    NavDirectory.clear();
    NavCommand.clear();
    const std::vector<const TOutlineNode*> path = Outline1->SelectedPath();
    if (path.empty())
        return;
    const bool isDirectory = DirectorySelected();
    (isDirectory ? NavDirectory : NavCommand) = path.back()->value;
    PostRequest(isDirectory ? nrChangeDirectory : nrCopyCommand);
}

void tForm32::OUTLINE1ONITEMFOCUS()
{
    Button4->SetCaption(DirectorySelected() ? "CD" : "copy");
}

void tForm32::OUTLINE1ONDBLCLICK()
{
    const std::vector<const TOutlineNode*> path = Outline1->SelectedPath();
    if (path.empty())
        return;
    LogWriteln("send jump to paragraph number " + std::to_string(path.back()->data));
    PostRequest(nrJump, path.back()->data);
}

void JumpToParagraph(TGeneralEditor& editor, int paragraph)
{
    LogWriteln("jump to paragraph number " + std::to_string(paragraph));
    editor.SetCursorCross(false);
    TLinePos place = editor.ParagraphStartPos(paragraph);
    const std::string line(editor.GetLineText(place.LineNo));
    // The search starts at the path's length, to pass over a "]" earlier in the path. For
    // "[C:\a]dir" with the path "C:\a" it starts at 4 and finds 5, so Col becomes 7, the place of
    // the "d" when columns count from 1.
    const std::size_t promptEnd = line.find(']', ExtractPromptPath(line, true).size());
    if (promptEnd != std::string::npos)
        place.Col = static_cast<int>(promptEnd) + 2;
    editor.GotoPosition(place);
    editor.SetCursorCross(true);
}

} // namespace quorvan
