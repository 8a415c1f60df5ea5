// Replacing, inserting and deleting whole lines on behalf of other code.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr int kRefused = -1;

} // namespace

int TEditor::ReplaceLineText(int lineNo, std::string_view text)
{
    TLine* line = GetLine(lineNo);
    if (!line || IsReadOnly())
        return kRefused;
    SetLineText(line, text);
    return lineNo;
}

void TEditor::SetLineText(TLine* line, std::string_view text)
{
    if (!line || IsReadOnly())
        return;
    // Storing the edit buffer would end a view into the cursor line.
    const std::string copy(text);
    CountEditForAutoSave();
    SaveLinesUndo(line, line, uaReplaceLine);
    StoreLineText(line, copy);
    ClampBlockColumns();
    RepaintLineInAllViews(line);
}

int TEditor::InsertLineAt(std::string_view text, int lineNo)
{
    return InsertLineAt(sys::FullText(text), lineNo);
}

int TEditor::InsertLineAt(const sys::FullText& text, int lineNo)
{
    if (IsReadOnly())
        return kRefused;
    const sys::FullText copy(text);
    CountEditForAutoSave();
    lineNo = std::clamp(lineNo, 1, GetLineCount() + 1);
    TLine* before = GetLine(lineNo - 1);
    // The line before is saved too, because callers go on to change its paragraph flags.
    SaveRangeUndo(std::max(lineNo - 2, 0), GetLineCount() - lineNo + 1, uaInsertLine);
    TLine* added = InsertLineAfter(before);
    StoreLineText(added, copy);
    MakeRoomInWindow(added);
    if (before)
        LinesModified(before, added);
    else
        LineModified(added);
    FinishLineOperation();
    return lineNo;
}

// The window stays where it is, so a cursor on its last row gives up its line.
void TEditor::MakeRoomInWindow(TLine* added)
{
    const TLine* cursorLine = FCursorLine;
    SetTopLine(added->Next() == FTopLine ? added : FTopLine);
    if (FCursorLine != cursorLine && !PersistentBlocks())
        ClearBlock();
}

int TEditor::DeleteLineNumber(int lineNo)
{
    TLine* line = GetLine(lineNo);
    if (!line || IsReadOnly())
        return kRefused;
    CountEditForAutoSave();
    TLine* before = line->Prev();
    SaveLinesUndo(before ? before : line, line, uaEditOperation);
    if (GetLineCount() > 1) {
        RemoveLine(line);
    } else {
        StoreLineText(line, sys::FullText());
        SetCursorCol(1);
        ClearBlock();
    }
    ClampBlockColumns();
    LineModified(before ? before : GetFirstLine());
    FinishLineOperation();
    return lineNo;
}

void TEditor::FinishLineOperation()
{
    UpdateScrollBarsAllViews();
    RepaintAllViews();
}

} // namespace quorvan
