// The smaller commands of the general editor's keys.
#include "editor/GenEd.h"

namespace quorvan {
namespace {

constexpr std::string_view kLinePrefix = "..";

void Repeat(TEditor& view, TEditorCommand command, std::size_t times)
{
    while (times-- > 0)
        (view.*command)();
}

} // namespace

// Fans the views out page by page: with three views they move down 0, 1 and 2 pages. SpreadViewsUp
// mirrors this with 2, 1 and 0, so the last view stays.
void TGeneralEditor::SpreadViewsDown()
{
    std::size_t pages = 0;
    for (TEditor* view : Views()) {
        view->CursorLineStart();
        Repeat(*view, &TEditor::PageDown, pages++);
    }
}

void TGeneralEditor::SpreadViewsUp()
{
    std::size_t pages = Views().size();
    for (TEditor* view : Views()) {
        view->CursorLineEnd();
        Repeat(*view, &TEditor::PageUp, --pages);
    }
}

void TGeneralEditor::PageAllViews(TEditorCommand page)
{
    // Each view moves by as many pages as there are views. Three views spread over pages 1 to 3
    // thus go on to 4 to 6, without a gap or an overlap.
    for (TEditor* view : Views())
        Repeat(*view, page, Views().size());
}

void TGeneralEditor::ScrollAllViews(TEditorCommand scroll)
{
    for (TEditor* view : Views())
        (view->*scroll)();
}

void TGeneralEditor::GotoPreviousPosition()
{
    // Swaps the saved and the current position, so calling it twice returns to the start.
    GotoPosition(std::exchange(FSavedCursorPos, CursorPos()));
}

void TGeneralEditor::GotoBlockMoveSource()
{
    if (FBlockMoveSource.Line)
        GotoPosition(LinePosOf(FBlockMoveSource));
}

void TGeneralEditor::SaveAndClose()
{
    if (!GetModified())
        MessageBox(TextFileNotChanged(), mbOk, mtInformation);
    else if (!Save())
        return;
    // Fetched beforehand because closing the other views may destroy this one. From here on, only
    // the local pointer is used.
    TEditor* const owner = DocOwner();
    owner->CloseOtherViews();
    owner->Close();
}

void TGeneralEditor::ToggleParagraphEnd()
{
    // The last line has no successor to be separated from, so its mark is left alone.
    if (IsReadOnly() || !FCursorLine->Next())
        return;
    SaveLinesUndo(FCursorLine, FCursorLine);
    SetParagraphEnd(FCursorLine, !IsParagraphEnd(FCursorLine));
    SetModified(true);
    RepaintCurrentLine();
}

// The line on which the block ends is left out, unless it is the only one.
void TGeneralEditor::ToggleLinePrefix()
{
    if (!HasBlock() || GetBlockMode() != bmStream)
        return;
    TLine* const first = GetBlock().Begin.Line;
    // A block ending in a later line stops at the line before it, which also covers a block that
    // ends in column 1.
    TLine* const last = GetBlock().End.Line == first ? first : GetBlock().End.Line->Prev();
    if (IsReadOnly() || IsReadOnlyAt({LineIndex(first), 1}))
        return;

    // A majority vote: each line without the prefix counts 1, each with it -1. Three without and
    // two with give 1, so all get it; a tie gives 0 and removes it.
    int lacking = 0;
    for (const TLine* line = first; line != last->Next(); line = line->Next())
        lacking += line->Text().starts_with(kLinePrefix) ? -1 : 1;

    SaveLinesUndo(first, last);
    for (TLine* line = first; line != last->Next(); line = line->Next())
        SetLinePrefix(line, lacking > 0);
    RepaintAllViews();
}

void TGeneralEditor::SetLinePrefix(TLine* line, bool wanted)
{
    // Lines already in the wanted state are skipped, so a mixed block ends up uniform and no line
    // gets the prefix twice.
    if (line->Text().starts_with(kLinePrefix) == wanted)
        return;
    const int width = std::ssize(kLinePrefix);
    // A line that would grow too long only beeps and stays as it is, while the loop goes on with
    // the others.
    if (wanted && line->Length() + width > kMaxLineLength) {
        BeepLineFull();
        return;
    }
    const std::string text = GetLineTextOf(line);
    StoreLineText(line, wanted ? std::string(kLinePrefix) + text : text.substr(width));
    // The marked block moves with its text, by two columns either way.
    ShiftBlockColumns({line, 1}, wanted ? width : -width);
}

} // namespace quorvan
