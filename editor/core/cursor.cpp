// Moving the cursor through the text, and the window along with it.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {
namespace {

// The nearest line in one direction that is not empty.
TLine* LineWithText(TLine* line, TLineStep direction)
{
    while (line && line->Length() == 0)
        line = (line->*direction)();
    return line;
}

} // namespace

// The top line gives way as far as it must for the cursor to be in the window.
bool TEditor::PlaceCursor(int lineNo, int topLineNo)
{
    FlushEditBuffer();
    lineNo = std::clamp(lineNo, 1, GetLineCount());
    FCursorLine = GetLine(lineNo);
    TLine* top = GetLine(std::clamp(topLineNo, std::max(lineNo - LastRow() + 1, 1), lineNo));
    if (std::exchange(FTopLine, top) == top)
        return false;
    Invalidate();
    UpdateScrollBarsAllViews();
    return true;
}

bool TEditor::SetLeftCol(int col)
{
    // The same rule sideways: with the cursor in column 100 and LastWinCol() 80, the left column
    // stays within 21 to 100. FCursorCol must therefore be set before this call.
    col = std::clamp(col, std::max(FCursorCol - LastWinCol() + 1, 1), FCursorCol);
    if (std::exchange(FLeftCol, col) == col)
        return false;
    Invalidate();
    UpdateScrollBarsAllViews();
    return true;
}

void TEditor::FollowMovedText(TTextPos cursor, TLine* topLine)
{
    // This has to be compared before FCursorLine is overwritten below.
    if (cursor.Line != FCursorLine)
        FLeftCol = 1;
    if (FSavedCursorLine)
        FSavedCursorLine = cursor.Line;
    FCursorLine = cursor.Line;
    FCursorCol = cursor.Col;
    FTopLine = topLine;
}

bool TEditor::SetCursorLine(TLine* line)
{
    return line && PlaceCursor(LineIndex(line), TopLineNo());
}

bool TEditor::SetCursorCol(int col)
{
    FCursorCol = std::clamp(col, 1, kMaxLineLength);
    return SetLeftCol(FLeftCol);
}

// The cursor keeps its text column; the window shifts until that column lies at winCol. Column 100
// at winCol 80 makes the left column 21.
bool TEditor::SetCursorWinCol(int winCol)
{
    return SetLeftCol(FCursorCol - winCol + 1);
}

bool TEditor::SetTopLine(TLine* line)
{
    const int top = LineIndex(line);
    return line && PlaceCursor(std::clamp(CursorLineNo(), top, top + LastRow() - 1), top);
}

bool TEditor::SetCursorPos(TLinePos pos)
{
    // A position outside the limits is refused with nothing changed; GotoPosition clamps
    // beforehand.
    if (!GetLine(pos.LineNo) || pos.Col < 1 || pos.Col > kMaxLineLength)
        return false;
    FCursorCol = pos.Col;
    const bool colShown = CursorWinCol() >= 1 && CursorWinCol() <= LastWinCol();
    // A column out of sight comes into the last window column, or the window goes back to column 1
    // if the target lies near enough to the line start.
    const bool sideways = !colShown && SetCursorWinCol(LastWinCol());

    const int row = pos.LineNo - TopLineNo() + 1;
    const int middleRow = std::max(FVisibleRows / 2, 1);
    const bool scrolled =
        PlaceCursor(pos.LineNo, pos.LineNo + 1 - (row >= 1 && row <= LastRow() ? row : middleRow));
    UpdateScrollBarsAllViews();
    return sideways || scrolled;
}

TLinePos TEditor::TextEndPos() const
{
    return {GetLineCount(), std::min(LineLength(GetLastLine()) + 1, kMaxLineLength)};
}

void TEditor::GotoPosition(TLinePos pos)
{
    PushPositionUndo();
    FinishCursorMove(
        SetCursorPos({std::clamp(pos.LineNo, 1, GetLineCount()), std::clamp(pos.Col, 1, kMaxLineLength)}));
}

void TEditor::FinishCursorMove(bool scrolled)
{
    const bool blockCleared = !PersistentBlocks() && ClearBlock();
    if (scrolled || blockCleared)
        RepaintAllViews();
    else
        PlaceCaret();
}

// A held key moves faster by the repeats folded into one event, but half a window at most.
int TEditor::RepeatStep(int cellsInWindow) const
{
    // For 25 cells the limit is 13. The added 1 lets the cursor still move in a window of one
    // cell.
    return std::min(FRepeatStep, cellsInWindow / 2 + 1);
}

bool TEditor::MoveCursorDown()
{
    return PlaceCursor(CursorLineNo() + RepeatStep(FVisibleRows), TopLineNo());
}

bool TEditor::MoveCursorUp()
{
    return PlaceCursor(CursorLineNo() - RepeatStep(FVisibleRows), TopLineNo());
}

bool TEditor::MoveCursorRight()
{
    return SetCursorCol(FCursorCol + RepeatStep(FVisibleCols));
}

bool TEditor::MoveCursorLeft()
{
    return SetCursorCol(FCursorCol - RepeatStep(FVisibleCols));
}

bool TEditor::CursorToLineStart()
{
    return SetCursorCol(1);
}

bool TEditor::CursorToLineEnd()
{
    FCursorCol = std::min(FCursorLine->Length() + 1, kMaxLineLength);
    // If the line end lies left of the window, column 1 is asked for, to show the line from its
    // start; SetLeftCol raises that as far as a long line needs.
    return SetLeftCol(FCursorCol < FLeftCol ? 1 : FLeftCol);
}

bool TEditor::PageDownLines()
{
    if (GetLineCount() <= 1)
        return false;
    FlushEditBuffer();
    // One line of the old page stays in view.
    int step = LastRow() - 1;
    if (CursorLineNo() >= GetLineCount() - FVisibleRows) {
        const int stopLineNo = LineIndex(LineWithText(GetLastLine(), &TLine::Prev));
        // Near the end, the top line goes no further than the last line with text: with top 80 and
        // that line at 90, a step of 19 becomes 10.
        if (stopLineNo >= TopLineNo())
            step = std::min(step, stopLineNo - TopLineNo());
    }
    PlaceCursor(CursorLineNo() + step, TopLineNo() + step);
    return true;
}

bool TEditor::PageUpLines()
{
    if (!FCursorLine->Prev())
        return false;
    const int step = LastRow() - 1;
    PlaceCursor(CursorLineNo() - step, TopLineNo() - step);
    return true;
}

bool TEditor::ScrollViewDown()
{
    return SetTopLine(FTopLine->Next());
}

bool TEditor::ScrollViewUp()
{
    return SetTopLine(FTopLine->Prev());
}

// The first column from `col` on, in steps of +1 or -1, that lies outside the text or holds the other kind of
// character.
int TEditor::SkipChars(int col, int step, bool wordChars) const
{
    // Stepping left can end at 0, and stepping right at one past the length; both callers rely on
    // these values.
    while (col >= 1 && col <= FCursorLine->Length() && IsWordChar(EditBuffer()[col - 1]) == wordChars)
        col += step;
    return col;
}

bool TEditor::WordRight()
{
    FlushEditBuffer();
    // First the rest of the word is skipped, then the gap: in "one two", column 1 leads to 4 and
    // then to 5.
    if (FCursorCol <= FCursorLine->Length() && FCursorCol < kMaxLineLength)
        return SetCursorCol(SkipChars(SkipChars(FCursorCol, +1, true), +1, false));

    TLine* next = LineWithText(FCursorLine->Next(), &TLine::Next);
    if (!next)
        return CursorToLineEnd();
    // The line must change first, as SkipChars reads the cursor's line.
    bool scrolled = SetCursorLine(next);
    scrolled |= CursorToLineStart();
    scrolled |= SetCursorCol(SkipChars(1, +1, false));
    return scrolled;
}

bool TEditor::WordLeft()
{
    FlushEditBuffer();
    // The cursor may stand beyond the text, so the search starts at the last character at most. In
    // "one two", column 5 gives wordEnd 3, and the word start is column 1.
    const int wordEnd = SkipChars(std::min(FCursorCol - 1, FCursorLine->Length()), -1, false);
    if (wordEnd >= 1)
        return SetCursorCol(SkipChars(wordEnd, -1, true) + 1);

    TLine* previous = LineWithText(FCursorLine->Prev(), &TLine::Prev);
    if (!previous)
        return CursorToLineStart();
    const bool scrolled = SetCursorLine(previous);
    // CursorToLineEnd stands first so that a scroll by the line change cannot short-circuit it.
    return CursorToLineEnd() || scrolled;
}

} // namespace quorvan
