// The ways into a search: the two dialogs, repeating the last search, and searching while the user types.
#include "editor/Editors.h"

namespace quorvan {
namespace {

// Carries search settings into the dialogs and back, and starts the searches from them. Find and
// replace keep separate settings, which change only when a dialog is accepted and which
// SearchAgain uses once more. While the user types, IncrementalSearch runs after each change of
// FIncSearchText and drops the last character again when nothing matches. FLastSearch connects
// these ways: it decides what is repeated and how DoFind behaves.
void FillDialog(TFindDialog& dialog, const TSearchSettings& settings)
{
    dialog.helpContext = SearchReplaceHelpContext;
    dialog.helpTopic = SearchReplaceHelpTopic;
    dialog.findText = settings.FindText;
    dialog.findStandIns = settings.FindStandIns;
    dialog.findHistory = settings.FindHistory;
    dialog.direction = settings.Direction;
    dialog.origin = settings.Origin;
    dialog.scope = settings.Scope;
    dialog.options = settings.Options;
}

void ReadDialog(const TFindDialog& dialog, TSearchSettings& settings)
{
    settings.FindText = dialog.findText;
    settings.FindStandIns = dialog.findStandIns;
    // The newest text goes to the front of the history.
    settings.FindHistory.insert(settings.FindHistory.begin(), dialog.findText);
    settings.Direction = dialog.direction;
    settings.Origin = dialog.origin;
    settings.Scope = dialog.scope;
    settings.Options = dialog.options;
}

// The origin is passed separately, because a repeated search starts at the cursor whatever the
// dialog had stored.
void FindWith(TEditor& editor, const TSearchSettings& settings, TFindOrigin origin)
{
    editor.DoFind(true, settings.FullFindText(), settings.Direction, origin, settings.Scope, settings.Options);
}

void ReplaceWith(TEditor& editor, const TSearchSettings& settings, TFindOrigin origin)
{
    editor.DoReplace(settings.FullFindText(), settings.FullReplaceText(), settings.Direction, origin,
                     settings.Scope, settings.Options, settings.Confirm, settings.ReplaceAll);
}

} // namespace

void TEditor::ShowFindDialog()
{
    TFindDialog dialog(Application->MainForm());
    FillDialog(dialog, FFindSettings);
    const bool accepted = dialog.Execute();
    // The editor's window comes back to the front after a cancelled dialog too.
    BringToFront();
    if (!accepted)
        return;
    ReadDialog(dialog, FFindSettings);
    Update();
    FindWith(*this, FFindSettings, FFindSettings.Origin);
}

void TEditor::ShowReplaceDialog()
{
    TSearchSettings& settings = FReplaceSettings;
    TReplaceDialog dialog(Application->MainForm());
    PrepareReplaceDialog(dialog);
    FillDialog(dialog, settings);
    dialog.replaceText = settings.ReplaceText;
    dialog.replaceStandIns = settings.ReplaceStandIns;
    dialog.replaceHistory = settings.ReplaceHistory;
    dialog.confirm = settings.Confirm;
    const TModalResult answer = dialog.ShowModal();
    BringToFront();
    if (answer != mrOk && answer != mrAll)
        return;
    ReadDialog(dialog, settings);
    settings.ReplaceText = dialog.replaceText;
    settings.ReplaceStandIns = dialog.replaceStandIns;
    settings.ReplaceHistory.insert(settings.ReplaceHistory.begin(), dialog.replaceText);
    settings.Confirm = dialog.confirm;
    // The two accepting buttons differ only here: mrOk handles one match, mrAll goes through all
    // of them.
    settings.ReplaceAll = answer == mrAll;
    Update();
    ReplaceWith(*this, settings, settings.Origin);
}

// After an incremental search, or before any search, this does nothing.
void TEditor::SearchAgain()
{
    if (FLastSearch == TLastSearch::Replace)
        ReplaceWith(*this, FReplaceSettings, foCursor);
    else if (FLastSearch == TLastSearch::Find)
        FindWith(*this, FFindSettings, foCursor);
}

bool TEditor::FindIncrementalText()
{
    // Set before the call, because DoFind and SearchText read it to choose their behaviour. DoFind
    // leaves it at Find, so IncrementalSearch sets it again.
    FLastSearch = TLastSearch::Incremental;
    // The typed text is searched without preparation and in the whole document. Only direction and
    // options come from the find dialog.
    return DoFind(false, FIncSearchText, FFindSettings.Direction, foCursor, fsGlobal, FFindSettings.Options);
}

// The characters of the look-alike are one key, which one search and one backspace take.
void TEditor::SearchTypedStandIn(std::string_view shown, std::string_view real)
{
    FRepeatStep = 1;
    ClearFoundText();
    for (const char character : shown)
        RecordMacroKey(static_cast<unsigned char>(character), 1);
    const auto length = static_cast<std::uint32_t>(shown.size());
    FIncSearchText.Append(sys::FullText(std::string(shown), {{0, length, std::string(real)}}));
    IncrementalSearch();
}

void TEditor::EraseLastSearchCharacter()
{
    if (FIncSearchText.text.empty())
        return;
    const std::vector<sys::StandIn>& standIns = FIncSearchText.standIns;
    const bool endsInStandIn =
        !standIns.empty() && standIns.back().offset + standIns.back().length == FIncSearchText.Size();
    FIncSearchText.Erase(endsInStandIn ? standIns.back().offset : FIncSearchText.Size() - 1);
}

void TEditor::IncrementalSearch()
{
    const TLinePos before = CursorPos();
    if (FIncSearchText.text.empty()) {
        // The caption is saved only on entering the search. Later it already shows the search
        // text, and saving that would lose the real one.
        if (FLastSearch != TLastSearch::Incremental)
            FSavedCaption = Caption();
        UnmarkBlock();
        FIncSearchStack.clear();
    } else if (FindIncrementalText()) {
        // The stack gets the position from before the move, and only for a text that was found.
        FIncSearchStack.push_back(before);
    } else {
        // The key that led nowhere is taken back, and the shorter text is searched once more to
        // show its match.
        EraseLastSearchCharacter();
        FindIncrementalText();
    }
    FLastSearch = TLastSearch::Incremental;
    SetIncrementalSearchCaption(MessageText(TText::Search) + ": " + FromDisplayCharset(FIncSearchText.text));
}

void TEditor::SetIncrementalSearchCaption(std::string_view text)
{
    // An empty text ends the display of the search: the saved positions go and the old caption
    // returns.
    if (text.empty())
        FIncSearchStack.clear();
    SetCaption(text.empty() ? FSavedCaption : text);
}

} // namespace quorvan
