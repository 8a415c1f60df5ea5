// The wheel, the popup menu, and what Ctrl and Shift do to a selection.
#include "editor/GenEd.h"

namespace quorvan {
namespace {

constexpr int kWheelNotch = 120;

} // namespace

void TGeneralEditor::HandleMessage(TMessage& message)
{
    // A wheel message ends here; the base class does not get to see it.
    if (message.msg == WM_MOUSEWHEEL)
        MouseWheel(message);
    else
        TWrapEditor::HandleMessage(message);
}

void TGeneralEditor::MouseWheel(TMessage& message)
{
    const int lines = GetWheelLines();
    // The setting gives the distance for one line: 3 makes 120 / 2 = 60, so a notch scrolls two
    // lines. 1 would divide by zero and takes 240 instead, two notches for a line.
    const int step = lines == 1 ? 2 * kWheelNotch : kWheelNotch / (lines - 1);
    // What is left below one step stays for the next message, so that small deltas add up to a
    // line.
    FWheelAccu += WheelDelta(message);
    for (; FWheelAccu >= step; FWheelAccu -= step)
        ScrollLineUp();
    for (; FWheelAccu <= -step; FWheelAccu += step)
        ScrollLineDown();
}

void TGeneralEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FMouseInText = true;
    SetCursorCross(false);
    FMouseDownBlockMode = GetBlockMode();
    // Must be read before the base class handles the press, because only a block that was not
    // there before is unmarked below.
    const bool hadBlock = HasBlock();
    TWrapEditor::MouseDown(button, shift, x, y);
    if (button == mbButton1 && foSelectFromStillMouse && FMouseStillTicks == 0 && !hadBlock && GetBlockShown())
        UnmarkBlock();
}

void TGeneralEditor::MouseMove(TShiftState shift, int x, int y)
{
    TWrapEditor::MouseMove(shift, x, y);
    // Shift is looked at on each move, so pressing or releasing it during a drag switches between
    // a column and the mode saved at the press.
    if (shift & ssButton1)
        ChangeBlockMode(shift & ssShift ? bmColumn : FMouseDownBlockMode);
    FMouseStillTicks = 0;
}

void TGeneralEditor::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FMouseInText = false;
    if (button == mbButton1) {
        if (shift & ssCtrl) {
            CopyToClipboard();
            UnmarkBlock();
        }
        ++FClickCount;
        FMouseUpTicks = 0;
    } else if (button == mbButton2 && !Dragging()) {
        ShowPopupMenu({x, y});
    }
    // Undoes the column mode of a drag with Shift. The Ctrl copy above has to run first, while
    // that mode is still set.
    ChangeBlockMode(FMouseDownBlockMode);
    TWrapEditor::MouseUp(button, shift, x, y);
    SumMarkedColumn();
}

void TGeneralEditor::ChangeBlockMode(TBlockMode mode)
{
    if (mode != GetBlockMode())
        SetBlockMode(mode);
}

void TGeneralEditor::ShowPopupMenu(TPoint point)
{
    if (!FPopupMenu) {
        MessageBox("Popupmenu not available yet", mbOk, mtInformation);
        return;
    }
    FPopupMenu->PopupControl = this;
    UpdateMenuItems(nullptr);
    FPopupMenu->Popup(ClientToScreen(point));
}

void TGeneralEditor::UpdateScrollBars()
{
    TWrapEditor::UpdateScrollBars();
    SyncScrollBars();
}

} // namespace quorvan
