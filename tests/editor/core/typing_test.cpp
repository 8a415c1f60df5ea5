/*
 * Sends characters and keys to an editor and checks where they end up relative to the cursor, the
 * block, the line limit and protected text. Simple cases are rows of marked text before and after,
 * while the others look at beeps, the modified flag or the window state as well. Characters can
 * also be passed straight to the editor's events, which shows what the event does to its argument.
 */
#include "tests/editor/editor_fixture.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

TEST(Typing, CharactersGoIntoTheCursorLine)
{
    // A block grows only when typing happens inside it. At its end, as in {ab|}c, the new
    // character stays outside, and in front of it the block just moves right.
    const EditCase cases[] = {
        {"inserts", "a|d", "bc", "abc|d"},
        {"overwrites", "a|bc", "<Ins>xyz", "axyz|"},
        {"pads behind the end", "abc   |", "x", "abc   x|"},
        {"stores no trailing blank", "a|\nb", "  <Down><Home>", "a\n|b"},
        {"moves the block along", "a|b{cd}e", "x", "ax|b{cd}e"},
        {"extends the block from inside", "{a|b}c", "x", "{ax|b}c"},
        {"stays outside at the block's end", "{ab|}c", "x", "{ab}x|c"},
        {"second key in either case", "a|bc", "<C-k>B<Right><C-k><Shift>k", "a{b|}c"},
    };
    RunEditCases(cases);
}

TEST(Typing, ReplacesTheBlockWhenAskedTo)
{
    EditorWindow window("a{b\nc}d|");
    window.editor.SetEditOption(eoTypeReplacesBlock, true);
    window.Keys("x");
    EXPECT_EQ(window.Marked(), "ax|d");
}

TEST(Typing, AFullLineBeepsAndStaysAsItWas)
{
    // The z at the end would be the first to go if the line were shifted, so the comparison shows
    // a lost character.
    const std::string full = std::string(kMaxLineLength - 1, 'a') + "z";
    EditorWindow window("|" + full);
    window.Keys("x");
    EXPECT_EQ(window.Text(), full);
    EXPECT_FALSE(window.editor.GetModified());
    EXPECT_THAT(window.beeps, testing::ElementsAre(HeardBeep{1000, 10}));
}

TEST(Typing, CharactersAreConvertedOnceAlsoInAMacro)
{
    EditorWindow window;
    window.editor.SetAnsiDisplay(true);
    char control = '\a';
    window.editor.CharEvent(control, 1);
    window.Keys("<C-S-R>ä<C-S-R><C-S-P>"_850);
    // The event takes the character over by clearing it, and a blank goes into the text in its
    // place.
    EXPECT_EQ(control, '\0');
    // The first ä comes from typing and the second from playing the macro. A macro that kept the
    // converted byte would convert it twice and give another letter.
    EXPECT_EQ(window.Text(), " \xE4\xE4");
}

TEST(Typing, AMinimisedWindowOnlyTakesReturn)
{
    EditorWindow window("a|");
    window.editor.SetWindowState(wsMinimized);
    char character = 'x';
    window.editor.CharEvent(character, 1);
    TKeyCode key = vkReturn;
    window.editor.ScanEvent(key, 1);
    // Return only restores the window here, so the text must not get a new line.
    EXPECT_EQ(window.editor.WindowState(), wsNormal);
    EXPECT_EQ(window.Marked(), "a|");
}

// Like a shell, it keeps everything up to a prompt.
class TPromptEditor : public TEditor {
public:
    bool IsReadOnly() const override { return IsReadOnlyAt(CursorPos()); }
    bool IsReadOnlyAt(TLinePos pos) const override { return pos < TLinePos{2, 3}; }
};

TEST(Typing, ProtectedTextSurvivesABlockThatReachesIntoIt)
{
    // A block that starts in the output is neither deleted nor replaced, not even its part behind
    // the prompt. The x is still typed, because the cursor itself stands on free ground.
    const EditCase cases[] = {
        {"typing in it", "o|ut\n> a", "x", "o|ut\n> a"},
        {"typing over the block", "o{ut\n> a|}", "x", "o{ut\n> a}x|"},
        {"deleting the block", "o{ut\n> a|}", "<C-k>y", "o{ut\n> a|}"},
        {"a block behind the prompt", "out\n> {a|}", "x", "out\n> x|"},
    };
    RunEditCases<TPromptEditor>(cases,
                                [](auto& window) { window.editor.SetEditOption(eoTypeReplacesBlock, true); });
}

} // namespace
} // namespace quorvan::test
