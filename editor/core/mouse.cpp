// The focus, and placing the cursor and marking text with the mouse.
#include "editor/Editors.h"

#include <algorithm>
#include <cmath>

namespace quorvan {
namespace {

// The further the pointer is held outside the window, the shorter the pause after each step of scrolling.
constexpr int kLongestPauseMs = 200;
// Up to this distance the pause stays at its longest. At 12 it is 200 / (12 / 3)^1.5, which is 25
// ms.
constexpr double kSlowestDistance = 3.0;
constexpr double kAcceleration = 1.5;
constexpr int kDistanceWithoutPause = 70;

// A cell beside the window scrolls it, by half a window at most.
int LimitOvershoot(int cell, int cellsInWindow)
{
    // The extra cell lets even a window of one row scroll. With 20 rows the result lies between
    // -10 and 31.
    const int most = cellsInWindow / 2 + 1;
    return std::clamp(cell, 1 - most, cellsInWindow + most);
}

} // namespace

void TEditor::GotFocus()
{
    tEditorControl::GotFocus();
    if (FCaretState == TCaretState::Hidden)
        FCaretState = TCaretState::Shown;
    FPrefixKey = 0;
    // The window manager moves the focus without a call of FOCUS.
    TakeOverFromActiveView();
    PlaceCaret();
    ShowCaret();
}

// While the state is Hidden, MouseDown starts no selection and MouseMove extends none.
void TEditor::LostFocus()
{
    FCaretState = TCaretState::Hidden;
    HideCaret();
    tEditorControl::LostFocus();
}

// With FButton1Drag set, button 1 drags when pressed inside the block and marks text elsewhere.
// Otherwise button 2 starts a drag anywhere.
bool TEditor::MayStartTextDrag(TMouseButton button, TCellPos cell) const
{
    return FButton1Drag ? button == mbButton1 && PosInBlock(CellToTextPos(cell)) : button == mbButton2;
}

void TEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbButton3) {
        tEditorControl::MouseDown(button, shift, x, y);
        PasteMarkedText();
        return;
    }
    FMousePressed = true;
    FMouseDownPos = {x, y};
    tEditorControl::MouseDown(button, shift, x, y);
    const TCellPos cell = PixelToCell({x, y});
    // A possible drag leaves the cursor and the block as they are, so that the marked text is
    // still there to be dragged.
    if (MayStartTextDrag(button, cell)) {
        FDragPending = true;
        return;
    }
    SetMouseCapture(true);
    if (FCaretState != TCaretState::Hidden)
        BeginMouseSelection(cell);
}

void TEditor::BeginMouseSelection(TCellPos cell)
{
    FCaretState = TCaretState::Selecting;
    if (CanMouseMarkBlock())
        ClearFoundText();
    PushPositionUndo();
    const TLinePos pos =
        CellToLinePos({std::clamp(cell.Row, 1, LastRow()), std::clamp(cell.Col, 1, LastWinCol())});
    // Passing the present top line asks for the cursor to be placed without scrolling; the
    // position was limited to the window's rows above.
    PlaceCursor(pos.LineNo, TopLineNo());
    SetCursorCol(pos.Col);
    if (CanMouseMarkBlock() && StartShiftMarking())
        RepaintAllViews();
    else
        PlaceCaret();
    HideCaret();
}

void TEditor::MouseMove(TShiftState shift, int x, int y)
{
    tEditorControl::MouseMove(shift, x, y);
    FLastMouseShift = shift;
    if (FCaretState != TCaretState::Selecting || !(shift & ssButton1) || FDragPending)
        return;
    if (!ClientRect().Contains({x, y}))
        SetMouseCapture(true);
    ExtendMouseSelection(PixelToCell({x, y}), y);
}

void TEditor::ExtendMouseSelection(TCellPos cell, int y)
{
    // Taken before the cursor moves, because the block end that equals the old position is the one
    // that follows the pointer.
    const TTextPos oldPos = CursorMarkPos();
    const int oldRow = CursorRow();
    const TLinePos pos =
        CellToLinePos({LimitOvershoot(cell.Row, FVisibleRows), LimitOvershoot(cell.Col, FVisibleCols)});
    SetCursorCol(pos.Col);
    const bool scrolled = PlaceCursor(pos.LineNo, TopLineNo());

    if (CanMouseMarkBlock()) {
        auto& [begin, end] = Doc().FBlock;
        (begin == oldPos ? begin : end) = CursorMarkPos();
        NormalizeStreamBlock();
        SetBlockShown(true);
        FMarkedSincePublished = true;
    }
    // The wait sets the scrolling speed, so a move that does not scroll is not slowed down.
    if (scrolled)
        AutoScrollPause(y);
    int fromRow = std::min(oldRow, CursorRow());
    int toRow = std::max(oldRow, CursorRow());
    BlockRowRange(fromRow, toRow);
    RepaintAllViews(fromRow, toRow);
}

void TEditor::AutoScrollPause(int y) const
{
    // Since y grows upwards, -y is the distance below the window and y less the height the
    // distance above. Beside the window both may be negative; the 1 keeps the divisor above zero.
    const int distance = std::max({-y, y - ClientHeight(), 1});
    if (distance >= kDistanceWithoutPause)
        return;
    const double pause = kLongestPauseMs / std::pow(distance / kSlowestDistance, kAcceleration);
    SleepMs(std::clamp(static_cast<int>(pause), 1, kLongestPauseMs));
}

void TEditor::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Releasing another button while button 1 is held goes on with the selection and keeps the
    // capture.
    const bool selectionEnds = button == mbButton1 || !(shift & ssButton1);
    if (selectionEnds && FCaretState == TCaretState::Selecting)
        FCaretState = TCaretState::Shown;
    // The columns may be crossed while the pointer moves, as ExtendMouseSelection does not order
    // them. They are put right before PublishMarkedText is called.
    if (button == mbButton1)
        OrderBlockColumns();
    tEditorControl::MouseUp(button, shift, x, y);
    if (selectionEnds)
        SetMouseCapture(false);
    FMousePressed = FDragPending = false;
    PlaceCaret();
    ShowCaret();
    PublishMarkedText();
}

void TEditor::MouseDblClick(TMouseButton button, TShiftState shift, int x, int y)
{
    tEditorControl::MouseDblClick(button, shift, x, y);
    // Leaving the Selecting state keeps later mouse moves from extending the block.
    if (button == mbButton1)
        FCaretState = TCaretState::Shown;
    else if (button == mbButton3)
        PasteMarkedText(); // the second of two quick presses
}

} // namespace quorvan
