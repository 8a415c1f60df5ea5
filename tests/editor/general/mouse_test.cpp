#include "tests/editor/general_fixture.h"

namespace quorvan::test {
namespace {

TEST(GeneralMouse, TheWheelScrollsTwoLinesANotchAndKeepsTheRest)
{
    GeneralWindow<> window(NumberedLines(100));
    window.Wheel(window.editor, -240);
    EXPECT_EQ(window.editor.TopLineNo(), 5);
    window.Wheel(window.editor, 30);
    EXPECT_EQ(window.editor.TopLineNo(), 5);
    window.Wheel(window.editor, 30);
    EXPECT_EQ(window.editor.TopLineNo(), 4);
}

TEST(GeneralMouse, ShiftMarksAColumnAndCtrlCopiesIt)
{
    GeneralWindow<> window("abcd\nefgh");
    window.MouseDown(window.editor, window.PointOf({1, 2}));
    window.MouseMove(window.editor, window.PointOf({2, 4}), ssShift);
    window.MouseUp(window.editor, window.PointOf({2, 4}), mbButton1, ssShift | ssCtrl);
    EXPECT_EQ(ClipboardGetData(), "bc\r\nfg");
    EXPECT_FALSE(window.editor.HasBlock());
    EXPECT_EQ(window.editor.GetBlockMode(), bmStream);
}

TEST(GeneralMouse, ASelectionMayHaveToStartFromAStillMouse)
{
    GeneralWindow<> window("abcd");
    window.editor.Feeling()[opSelectFromStillMouse] = true;
    window.editor.ApplyFeeling();
    window.MouseMove(window.editor, window.PointOf({1, 1}));
    window.DragMouse({1, 1}, {1, 3});
    EXPECT_FALSE(window.editor.HasBlock());

    window.MouseMove(window.editor, window.PointOf({1, 1}));
    window.AdvanceTime(std::chrono::milliseconds(250));
    window.DragMouse({1, 1}, {1, 3});
    EXPECT_EQ(window.Marked(), "{ab|}cd");
}

} // namespace
} // namespace quorvan::test
