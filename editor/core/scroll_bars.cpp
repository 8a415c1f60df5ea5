// The scroll bars follow the window, and the window follows them.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {

// Turns scroll bar events into movements of window and cursor, and sets the bars' ranges and
// positions from the window. ScrollEvent handles its own two bars only, records the old position
// for undo first, and at the end writes back where the window really stands, which may differ from
// what the bar asked for. UpdateScrollBarsAllViews sets the ranges before the positions, and both
// steps are skipped while updates are locked.
void TEditor::ScrollEvent(TScrollBar* sender, TScrollCode code, int& position)
{
    tEditorControl::ScrollEvent(sender, code, position);
    if (sender != RightScrollbar && sender != BottomScrollbar)
        return;
    PushPositionUndo();
    switch (code) {
    case scLineUp: ScrollLineUp(); break;
    case scLineDown: ScrollLineDown(); break;
    case scPageUp: PageUp(); break;
    case scPageDown: PageDown(); break;
    case scVertTrack:
    case scVertPosition: ScrollToLine(position); break;
    case scColumnLeft:
    case scColumnRight:
    case scPageLeft:
    case scPageRight:
    case scHorzTrack:
    case scHorzPosition: ScrollToColumn(position); break;
    case scHorzEndScroll:
    case scVertEndScroll: break;
    }
    position = sender == BottomScrollbar ? FLeftCol : TopLineNo();
}

// In both directions the cursor keeps its place in the window.
void TEditor::ScrollToLine(int topLineNo)
{
    const int lines = std::clamp(topLineNo - TopLineNo(), 1 - TopLineNo(), GetLineCount() - CursorLineNo());
    PlaceCursor(CursorLineNo() + lines, TopLineNo() + lines);
    RepaintAllViews();
}

void TEditor::ScrollToColumn(int leftCol)
{
    const int winCol = CursorWinCol();
    // Left column 11 and window column 5 put the cursor on column 15. The window column is read
    // before the cursor moves and set again afterwards.
    SetCursorCol(std::max(leftCol, 1) + winCol - 1);
    SetCursorWinCol(winCol);
    RepaintAllViews();
}

void TEditor::UpdateScrollBars()
{
    if (FUpdateLock > 0)
        return;
    SetScrollBarRange(BottomScrollbar, 1, kMaxLineLength, FVisibleCols);
    SetScrollBarRange(RightScrollbar, 1, std::max(GetLineCount(), TopLineNo() + FVisibleRows - 1), FVisibleRows);
}

void TEditor::SyncScrollBars()
{
    if (FUpdateLock > 0)
        return;
    if (FScrollBarKind == sbkHorizontal || FScrollBarKind == sbkBoth)
        BottomScrollbar->SetPosition(FLeftCol);
    if (FScrollBarKind == sbkVertical || FScrollBarKind == sbkBoth)
        RightScrollbar->SetPosition(TopLineNo());
}

void TEditor::UpdateScrollBarsAllViews()
{
    for (TEditor* view : Views()) {
        view->UpdateScrollBars();
        view->SyncScrollBars();
    }
}

} // namespace quorvan
