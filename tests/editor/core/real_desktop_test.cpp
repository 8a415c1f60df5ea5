// The editor under a real X server and window manager.
#include "platform/system/text.h"
#include "tests/support/desktop.h"
#include "tests/support/waiting.h"

#include <gtest/gtest.h>

namespace quorvan::test {
namespace {

struct Program {
    std::unique_ptr<Process> process;
    WindowId window;
};

class EditorOnDesktop : public testing::Test {
protected:
    // The window is found by its title, so programs that run at the same time need different
    // titles. Starting a program also activates it, and keys sent afterwards go to it.
    Program Start(const char* program, const std::string& title, int left, const std::string& file = "")
    {
        auto process = desktop.Start({program, title, std::to_string(left), file}, user.home.Path());
        return {std::move(process), desktop.Activate(title)};
    }

    // From the start of the first line to below the text. The button stays down until the target has heard of it.
    void Drag(const Program& source, const Program& target)
    {
        constexpr std::size_t kEnoughMoves = 4;
        // A target may have been dropped on before, and its old reports of a drag must not count
        // towards this one.
        const std::size_t before = target.process->Output().size();
        desktop.MoveMouse(source.window, 15, 12);
        desktop.Xdotool({"mousedown", "3", "mousemove_relative", "30", "30"});
        ASSERT_TRUE(source.process->WaitForOutput("drag started"));
        int step = 0;
        ASSERT_TRUE(WaitUntil([&] {
            // The x position alternates between 300 and 301, because a pointer that stays where it
            // is causes no new motion events.
            desktop.MoveMouse(target.window, 300 + step++ % 2, 200);
            const std::string news = target.process->Output().substr(before);
            // Each report is turned into a | so that the number of pieces tells how many reports
            // have come in.
            return sys::Split(sys::ReplaceAll(news, "drag over", "|"), '|').size() > kEnoughMoves;
        }));
        desktop.Xdotool({"mouseup", "3"});
    }

    // On failure the message carries all that the program wrote, as the text it did show is the
    // best clue.
    static testing::AssertionResult Shows(const Program& editor, const std::string& text, const std::string& block)
    {
        if (editor.process->WaitForOutput("text <" + text + "> block <" + block + ">"))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << editor.process->Output() << editor.process->Errors();
    }

    ScratchUser user;
    // Members are built in this order: the home directory must exist before TMP can point to it,
    // and TMP must be set before the desktop starts a program that reads it.
    ScopedVariable temporaryDirectory{"TMP", user.home.Path()};
    Desktop desktop;
};

TEST_F(EditorOnDesktop, TheAwkwardKeysReachTheirCommands)
{
    // The steps build on each other in one window. The x typed in the first is undone at the start
    // of the second, and the g recorded as a macro in the fourth is played once, which makes gg.
    // The last marks one column of two lines, hence a above d.
    const std::tuple<const char*, const char*, const char*> kSteps[] = {
        {"a b c KP_Enter d e f shift+Tab x", "abc\nxdef", ""},
        {"alt+BackSpace ctrl+k b End ctrl+k k", "abc\ndef", "def"},
        {"ctrl+shift+slash", "abc\ndef", "abc\ndef"},
        {"ctrl+shift+backslash ctrl+shift+r g ctrl+shift+r ctrl+shift+p", "abc\ndefgg", ""},
        {"ctrl+Home shift+alt+Down shift+alt+Right", "abc\ndefgg", "a\nd"},
    };
    const Program editor = Start(EDITOR_PROBE, "Editor", 100);
    for (const auto& [keys, text, block] : kSteps) {
        desktop.Keys(keys);
        ASSERT_TRUE(Shows(editor, text, block)) << keys;
    }
}

TEST_F(EditorOnDesktop, ABlockIsDraggedWithinItsWindow)
{
    const Program editor = Start(EDITOR_PROBE, "Editor", 100);
    desktop.Keys("o n e Return t w o ctrl+Home shift+End");
    ASSERT_TRUE(Shows(editor, "one\ntwo", "one"));
    Drag(editor, editor);
    // The drop point lies below the text, so the block lands behind two, and it is moved, which
    // leaves the first line empty.
    EXPECT_TRUE(Shows(editor, "\ntwoone", "one"));
    // TMP is the home directory here, so a file made for the drag would lie there, and it has to
    // go once the drag is over.
    EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(user.home / "one.txt"); }));
}

TEST_F(EditorOnDesktop, FilesAndBlocksAreDroppedFromOtherProcesses)
{
    user.home.Write("notes.txt");
    const Program editor = Start(EDITOR_PROBE, "Editor", 100);
    const Program files = Start(TOOLKIT_PROBE, "Files", 800, "notes.txt");
    Drag(files, editor);
    EXPECT_TRUE(Shows(editor, "notes.txt", "notes.txt"));

    const Program other = Start(EDITOR_PROBE, "Other", 800);
    desktop.Keys("o n e shift+Home");
    ASSERT_TRUE(Shows(other, "one", "one"));
    Drag(other, editor);
    EXPECT_TRUE(Shows(editor, "notes.txtone", "one"));
}

} // namespace
} // namespace quorvan::test
