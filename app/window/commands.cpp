// Commands that open a dialog or the navigation window.
#include "app/Unit32.h"
#include "app/qvanfront.h"
#include "app/text/statistics.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "platform/toolkit/profile.h"

namespace quorvan {
namespace {

constexpr std::string_view kDefaultFileName = "NEWTEXT.TXT";
constexpr int kMostFreshNames = 50;
constexpr std::size_t kAboutRuleLength = 48;
constexpr std::string_view kFindSection = "Find";
constexpr std::string_view kReplaceSection = "Replace";

// Gives the first name that is not taken: with Newtext1.txt and Newtext2.txt present it is
// Newtext3.txt. If all 50 exist, the last one is returned although it is taken, and SaveAsDialog()
// then asks before overwriting.
std::string FreshFileName()
{
    std::string name;
    for (int number = 1; number <= kMostFreshNames; ++number) {
        name = Choose("Neutext", "Newtext") + std::to_string(number) + ".txt";
        if (!sys::FileExists(name))
            break;
    }
    return name;
}

} // namespace

void tQuorvanEditor::SaveCommand()
{
    // A text that still bears the default name goes to the dialog, so that it is not written under
    // that name unasked.
    if (GetFileName() == kDefaultFileName)
        SaveAsDialog();
    else
        Save();
}

bool tQuorvanEditor::Save()
{
    // SaveCommand() comes through here too, so an untitled text gets the dialog on either way.
    return GetUntitled() ? SaveAsDialog() : TQvanFeatureEditor::Save();
}

bool tQuorvanEditor::SaveAsDialog()
{
    const auto dialog = CreateSaveDialog(this);
    if (IsMsDoc()) {
        const TPathParts parts = SplitPath(GetFileName());
        // The lengths are measured on GetFileName() but cut from GetFullFileName(), so directory
        // and name must stand at the same positions in both. The document is proposed under its
        // own name with ".txt" added.
        dialog->SetFullFileName(
            GetFullFileName().Substr(parts.dir.size(), parts.name.size()).Append(sys::FullText(".txt")));
    } else {
        dialog->fileName = FreshFileName();
    }
    dialog->defaultExtension = "TXT";
    dialog->title = Choose("Textdatei unter anderem Namen sichern", "Save file with a new filename");
    dialog->filters = {{Choose("Textdatei", "text file"), "*.TXT"}};
    if (!dialog->Execute())
        return false;

    const sys::FullText name = dialog->FullFileName();
    const std::string question =
        Choose("Die Datei " + name.text + " existiert bereits. Soll sie überschrieben werden?"_850,
               "The file " + name.text + " already exists. Do you want to overwrite this file?");
    // The question is put only when a file would be overwritten. Any answer but yes gives up the
    // whole command, and the dialog does not come back.
    if (sys::WouldOverwrite(name) && MessageBox(question, mbYesNo, mtConfirmation) != mrYes)
        return false;
    const bool saved = SaveUnderName(name);
    // The caption is renewed after a failed save as well; the caller learns of the failure from
    // the result.
    UpdateCaption(true);
    return saved;
}

void tQuorvanEditor::TextStatistics()
{
    LogWriteln("Zaehle Zeile 0");
    FinishRewrap(); // the lines are those of the window's width
    const TTextCounts counts = CountText(*this);
    const std::string subject =
        HasBlock() ? Choose("Markierter Block", "Marked block") : Choose("Dokument", "Document");
    MessageBox(subject + Choose(" hat ", " has got ") + std::to_string(counts.characters) +
                   Choose(" Zeichen, ", " characters, ") + std::to_string(counts.words) +
                   Choose(" Wörter, "_850, " words ") + std::to_string(counts.lines) +
                   Choose(" Zeilen, ", " lines, ") + std::to_string(counts.paragraphs) +
                   Choose(" Absätze."_850, " paragraphs."),
               mbOk, mtInformation);
}

void tQuorvanEditor::ShowAbout()
{
    const std::vector<std::string> paragraphs = {
        "Quorvan Halvors Editor Shell",
        " Version: 0.90",
        "(6/2022)",
        std::string(kAboutRuleLength, '-'),
        Choose("Mehr dazu in README.md bei den Quelltexten", "More in README.md, which comes with the sources"),
        Choose("Benutzereinstellungen gespeichert in:", "user settings stored in:") + "\r\n" + IniFile->FileName(),
    };
    MessageBox(sys::Join(paragraphs, "\r\n\r\n"), mbOk, mtInformation);
}

void tQuorvanEditor::ShowFindDialog()
{
    // Finding and replacing keep their settings in separate sections. They are read just before
    // the dialog and written back however it ends.
    ReadSearchSettings(kFindSection, FFindSettings);
    TQvanFeatureEditor::ShowFindDialog();
    WriteSearchSettings(kFindSection, FFindSettings);
}

void tQuorvanEditor::ShowReplaceDialog()
{
    ReadSearchSettings(kReplaceSection, FReplaceSettings);
    TQvanFeatureEditor::ShowReplaceDialog();
    WriteSearchSettings(kReplaceSection, FReplaceSettings);
}

void tQuorvanEditor::FillNavigationTree(int view, bool stderrOnly)
{
    // The tree lives in Form32, not in the editor, so it is filled anew from this session's
    // history each time.
    Form32->FillNavigationTree(*this, GetHistoryFirst(), view, stderrOnly);
}

void tQuorvanEditor::ShowNavigationTree()
{
    FillNavigationTree(nvByTime, false);
}

// The first parameter says what is wanted, and the meaning of the second depends on it: a view
// when filling, a paragraph when jumping. What is chosen in the navigation window arrives here in
// Form32's fields.
void tQuorvanEditor::ForceFocus(TMessage& message)
{
    switch (message.param1) {
    case nrFill:
    // Returns without the inherited call, so a mere refill does not go on to the focus handling
    // that the other requests reach.
    case nrFillStderrOnly: FillNavigationTree(message.param2, message.param1 == nrFillStderrOnly); return;
    case nrJump: JumpToParagraph(*this, message.param2); break;
    case nrChangeDirectory:
        // With something on the command line the directory stays as it is, but the inherited
        // handling still follows.
        if (CommandLineEmpty())
            ChangeDirectory(Form32->NavDirectory, true, false);
        break;
    case nrCopyCommand:
        InsertAtCommandLine(false, Form32->NavCommand);
        JumpToPrompt();
        break;
    default: break;
    }
    TQvanFeatureEditor::ForceFocus(message);
}

} // namespace quorvan
