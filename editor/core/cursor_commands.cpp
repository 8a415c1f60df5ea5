// The commands that move the cursor or the window.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {

void TEditor::RunCursorStep(TCursorStep step)
{
    // The position is recorded before the step moves the cursor. The step's result, whether the
    // window scrolled, then decides how much is redrawn.
    PushPositionUndo();
    FinishCursorMove((this->*step)());
}

bool TEditor::WrapsToNextLine() const
{
    return HasEditOption(eoCursorWrap) && FCursorCol > LineLength(FCursorLine);
}

bool TEditor::WrapsToPreviousLine() const
{
    return HasEditOption(eoCursorWrap) && FCursorCol == 1;
}

bool TEditor::StepToNextLineStart()
{
    const bool scrolled = SetCursorLine(FCursorLine->Next());
    // The column is set after the line, and its call stands first in the condition so that it runs
    // even if the line change scrolled.
    return CursorToLineStart() || scrolled;
}

bool TEditor::StepToPreviousLineEnd()
{
    const bool scrolled = SetCursorLine(FCursorLine->Prev());
    return CursorToLineEnd() || scrolled;
}

bool TEditor::StepHome()
{
    if (HasEditOption(eoSmartHome)) {
        // Only the text left of the cursor is searched. With four blanks in front of the text,
        // column 7 leads to column 5, and from there nothing is found, so the next call goes to
        // column 1.
        const std::string_view before = EditBuffer().substr(0, FCursorCol - 1);
        // As unsigned char, bytes from 128 up count as text and not as blanks.
        const auto text = std::ranges::find_if(before, [](unsigned char ch) { return ch > ' '; });
        if (text != before.end())
            return StepToColumnFromLeftEdge(static_cast<int>(text - before.begin()) + 1);
    }
    return CursorToLineStart();
}

bool TEditor::StepToColumnFromLeftEdge(int col)
{
    const int leftCol = FLeftCol;
    SetCursorCol(std::min(col, kMaxLineLength));
    // The window goes as far left as the cursor allows: with LastWinCol() 80, column 5 gives left
    // column 1, and column 100 gives 21.
    SetCursorWinCol(std::min(FCursorCol, LastWinCol()));
    // Both calls above may scroll, so the left column is compared with the one at the start, which
    // gives the net change.
    return FLeftCol != leftCol;
}

TLinePos TEditor::WindowTopPos() const
{
    return {TopLineNo(), FCursorCol};
}

TLinePos TEditor::WindowBottomPos() const
{
    // The window may reach below the last line of a short text.
    return {std::min(TopLineNo() + LastRow() - 1, GetLineCount()), FCursorCol};
}

void TEditor::CursorRight()
{
    if (WrapsToNextLine()) {
        // At the end of the last line nothing runs, so no position record is left behind.
        if (FCursorLine->Next())
            RunCursorStep(&TEditor::StepToNextLineStart);
    } else if (!PersistentBlocks() || FCursorCol < kMaxLineLength) {
        RunCursorStep(&TEditor::MoveCursorRight);
    }
}

void TEditor::CursorLeft()
{
    if (!WrapsToPreviousLine())
        RunCursorStep(&TEditor::MoveCursorLeft);
    else if (FCursorLine->Prev())
        RunCursorStep(&TEditor::StepToPreviousLineEnd);
}

void TEditor::CursorUpCommand()
{
    if (FVisibleRows > 0)
        RunCursorStep(&TEditor::MoveCursorUp);
}

void TEditor::CursorDownCommand()
{
    if (FVisibleRows > 0)
        RunCursorStep(&TEditor::MoveCursorDown);
}

void TEditor::WordLeftCommand()
{
    RunCursorStep(&TEditor::WordLeft);
}

void TEditor::WordRightCommand()
{
    RunCursorStep(&TEditor::WordRight);
}

void TEditor::CursorLineStart()
{
    if (!PersistentBlocks() || FCursorCol > 1)
        RunCursorStep(&TEditor::StepHome);
}

void TEditor::CursorLineEnd()
{
    // The buffer is flushed before the line's length is compared with the cursor column.
    FlushEditBuffer();
    if (!PersistentBlocks() || FCursorCol != LineLength(FCursorLine) + 1)
        RunCursorStep(&TEditor::CursorToLineEnd);
}

void TEditor::PageDown()
{
    if (!PersistentBlocks() || !HasBlock() || FCursorLine->Next())
        RunCursorStep(&TEditor::PageDownLines);
}

void TEditor::PageUp()
{
    if (!PersistentBlocks() || FCursorLine->Prev())
        RunCursorStep(&TEditor::PageUpLines);
}

void TEditor::CursorToTextStart()
{
    GotoPosition({1, 1});
}

void TEditor::CursorToTextEnd()
{
    GotoPosition(TextEndPos());
}

void TEditor::CursorToWindowTop()
{
    GotoPosition(WindowTopPos());
}

void TEditor::CursorToWindowBottom()
{
    GotoPosition(WindowBottomPos());
}

void TEditor::BackTab()
{
    if (FCursorCol == 1)
        return;
    PushPositionUndo();
    FinishCursorMove(SetCursorPos({CursorLineNo(), (FCursorCol - 1) / GetTabSize() * GetTabSize() + 1}));
}

void TEditor::ScrollLineDown()
{
    // The test for a next line comes before the step, which hands that line on to SetTopLine.
    if (FVisibleRows > 0 && FTopLine->Next())
        RunScrollStep(&TEditor::ScrollViewDown);
}

void TEditor::ScrollLineUp()
{
    if (FVisibleRows > 0 && FTopLine->Prev())
        RunScrollStep(&TEditor::ScrollViewUp);
}

void TEditor::RunScrollStep(TCursorStep step)
{
    PushPositionUndo();
    const TLine* cursorLine = FCursorLine;
    (this->*step)();
    // Scrolling moves the cursor only when its line would leave the window, and only then is a
    // block that is not persistent cleared. FinishCursorMove would clear it after every step.
    if (FCursorLine != cursorLine && !PersistentBlocks())
        ClearBlock();
    RepaintAllViews();
}

} // namespace quorvan
