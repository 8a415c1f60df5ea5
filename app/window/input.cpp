// The keys and clicks that the window adds to those of the shell.
#include "app/Unit32.h"
#include "app/qvanfront.h"

namespace quorvan {
namespace {

enum TClickCount { kDoubleClick = 2, kTripleClick, kQuadrupleClick };

} // namespace

void tQuorvanEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    if (keyCode == vkF3 || keyCode == vkF4)
        FillNavigationTree(nvByTime, std::exchange(keyCode, 0) == vkF4);
    else
        TQvanFeatureEditor::ScanEvent(keyCode, repeatCount);
}

bool tQuorvanEditor::HandleExtraKey(TKeyCode& keyCode)
{
    switch (keyCode) {
    case pkCtrlO | Ctrl('r'): SelectPreviousFont(); return true;
    case pkCtrlO | Ctrl('e'): SelectNextFont(); return true;
    case pkCtrlO | Ctrl('i'): ShowNavigationTree(); return true;
    case pkCtrlO | Ctrl('o'): ShowSettingsNotebook(); return true;
    case pkCtrlO | Ctrl('z'):
        LogWriteln("CtrlOZ");
        TextStatistics();
        return true;
    case pkCtrlK | Ctrl('a'): SaveAsDialog(); return true;
    default: return TQvanFeatureEditor::HandleExtraKey(keyCode);
    }
}

bool tQuorvanEditor::ExecuteCommand(TKeyCode keyCode, TKeystrokeMap map)
{
    switch (keyCode) {
    case Ctrl('d'): SelectPreviousFont(); return true;
    case Ctrl('e'): SelectNextFont(); return true;
    default: return TQvanFeatureEditor::ExecuteCommand(keyCode, map);
    }
}

void tQuorvanEditor::CommandEvent(int command)
{
    LogWriteln("CommandEvent");
    if (command == kCopyCommand)
        CopyToClipboard();
    else if (command == kPasteCommand)
        PasteFromClipboard();
}

void tQuorvanEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FFocusedAtPress = HasFocus();
    if (GetLocateEdit()->Focused())
        FOCUS();
    TQvanFeatureEditor::MouseDown(button, shift, x, y);
}

void tQuorvanEditor::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TQvanFeatureEditor::MouseUp(button, shift, x, y);
    LogWriteln("tQuorvanEditor.MouseUp MouseTimes " + std::to_string(FClickCount));
    switch (button == mbButton1 ? FClickCount : 0) {
    case kDoubleClick: OutputDoubleClick(shift); break;
    case kTripleClick: SelectWordAt(CursorPos()); break;
    case kQuadrupleClick: MarkLineAt(CursorPos()); break;
    default: break;
    }

    // Text that this press has marked would be lost with the jump.
    const bool activated = !std::exchange(FFocusedAtPress, true);
    if (activated && OutputEndVisible() && (PersistentBlocks() || !HasBlock())) {
        JumpToPrompt();
        FClickCount = 0; // a double click would act on the prompt, and not on what lies under the pointer
    }
}

// While a button is held, the text must not move under the pointer. A move that was on its way when a panel
// appeared lies outside the editor by now.
void tQuorvanEditor::MouseMove(TShiftState shift, int x, int y)
{
    TQvanFeatureEditor::MouseMove(shift, x, y);
    if (GetTopPanelVisibility() != pvNearEdge || (shift & (ssButton1 | ssButton2)) ||
        !ClientRect().Contains({x, y}))
        return;
    const bool leftTopPanel = FTopPanel->Visible();
    ShowTopPanel(!leftTopPanel && y > Height() - kTopPanelHeight);
    ShowBottomPanel(!leftTopPanel && y < kBottomPanelHeight);
}

} // namespace quorvan
