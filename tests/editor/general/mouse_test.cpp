/*
 * Drives the general editor with simulated wheel, button and pointer events and checks scrolling,
 * marking, copying and pasting. Positions are given as line and column and turned into pixels by
 * PointOf. Time moves only when a test advances it, which matters where the editor waits for the
 * pointer or the keys to rest.
 */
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
    // The end column is exclusive: from column 2 to 4 means columns 2 and 3 of both lines. Copying
    // also removes the block and leaves column mode.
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
    // The pointer has only just arrived, so this drag marks nothing; after 250 ms of rest the same
    // drag does.
    EXPECT_FALSE(window.editor.HasBlock());

    window.MouseMove(window.editor, window.PointOf({1, 1}));
    window.AdvanceTime(std::chrono::milliseconds(250));
    window.DragMouse({1, 1}, {1, 3});
    EXPECT_EQ(window.Marked(), "{ab|}cd");
}

std::optional<std::string> PrimaryText()
{
    // The switch holds for this scope only, and the text is fetched before it ends.
    const TScopedValue primary(ClipboardReadsPrimary(), true);
    return Clipboard.Text();
}

// What is marked is PRIMARY, whichever way it was marked, and the clipboard keeps what was copied.
TEST(GeneralMouse, MarkingWithTheMouseOrTheKeysSetsThePrimarySelection)
{
    GeneralWindow<> window("abcd\nefgh");
    Clipboard.SetText("copied");
    window.DragMouse({1, 2}, {2, 3});
    EXPECT_EQ(PrimaryText(), "bcd\r\nef");

    window.Load("one |two three");
    window.Keys("<S-Right><S-Right><S-Right>");
    // Unlike the drag above, marking by keys is checked only after a pause.
    window.AdvanceTime(std::chrono::milliseconds(250));
    EXPECT_EQ(PrimaryText(), "two");

    window.Keys("<Right>");
    window.AdvanceTime(std::chrono::milliseconds(250));
    EXPECT_EQ(PrimaryText(), "two"); // moving on leaves it as it was
    EXPECT_EQ(Clipboard.Text(), "copied");
}

// Where Shift+Insert would put the clipboard: at the cursor, wherever the pointer is.
TEST(GeneralMouse, TheMiddleButtonPastesThePrimarySelectionAtTheCursor)
{
    GeneralWindow<> window("abcd\nefgh");
    Clipboard.SetText("copied");
    window.DragMouse({1, 1}, {1, 3});
    window.Keys("<C-End>");
    window.Click(window.editor, window.PointOf({1, 2}), mbButton3);
    EXPECT_EQ(window.Text(), "abcd\nefghab");
    EXPECT_EQ(window.editor.CursorPos(), (TLinePos{2, 7}));
}

} // namespace
} // namespace quorvan::test
