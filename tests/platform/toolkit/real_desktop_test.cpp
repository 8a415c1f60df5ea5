// The toolkit under a real X server and window manager.
#include "platform/system/text.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/keys.h"
#include "tests/support/desktop.h"
#include "tests/support/waiting.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

// The closing line feed keeps a code from matching the start of a longer one, as 12 would match
// 123.
std::string Key(TKeyCode code)
{
    return "key " + std::to_string(code) + '\n';
}

// Members are destroyed in reverse order: the probe's process object goes before the desktop it
// shows on, and the desktop before the user's home directory.
class RealDesktop : public testing::Test {
protected:
    // Leaves the id of the new window in the member window, where the next start overwrites it.
    // Waiting for the focus report keeps keys sent afterwards from arriving too early.
    std::unique_ptr<Process> StartProbe(const std::string& title, int left, const std::string& file = "")
    {
        auto process = desktop.Start({TOOLKIT_PROBE, title, std::to_string(left), file}, user.home.Path());
        window = desktop.Activate(title);
        EXPECT_TRUE(process->WaitForOutput("focus")) << process->Errors();
        return process;
    }

    void ExpectReport(const std::string& text)
    {
        EXPECT_TRUE(probe->WaitForOutput(text)) << text << " in " << probe->Output();
    }

    // Keys go to the active window, so the probe is activated first; activating the dialog then
    // directs later keys to it.
    void OpenDialog(const std::string& key, const std::string& title)
    {
        desktop.Activate("^Probe$");
        desktop.Keys(key);
        desktop.Activate(title);
    }

    // The button stays down until the target has heard of the drag.
    void Drag(const Process& source, const WindowId& from, const WindowId& to)
    {
        // Only output from here on counts, since an earlier drag has left its own reports.
        const std::size_t before = probe->Output().size();
        desktop.MoveMouse(from, 100, 100);
        desktop.Xdotool({"mousedown", "1", "mousemove_relative", "20", "20"});
        ASSERT_TRUE(source.WaitForOutput("drag started"));
        int step = 0;
        ASSERT_TRUE(WaitUntil([&] {
            // The x position changes between 300 and 301, so that every turn is a real movement.
            desktop.MoveMouse(to, 300 + step++ % 2, 300);
            // Splitting yields one part more than there are marks, so more than four parts means
            // at least four reports.
            return sys::Split(sys::ReplaceAll(probe->Output().substr(before), "drag over", "|"), '|').size() > 4;
        }));
        desktop.Xdotool({"mouseup", "1"});
    }

    ScratchUser user;
    Desktop desktop;
    WindowId window;
    std::unique_ptr<Process> probe;
};

TEST_F(RealDesktop, KeysArriveAsTheirCodes)
{
    const std::pair<const char*, std::string> kCases[] = {
        {"ctrl+k b", Key(Ctrl('k')) + "char b\n"},
        {"Tab shift+Tab", Key(vkTab) + Key(Shift(vkBackTab))},
        {"alt+BackSpace", Key(Alt(vkBackspace))},
        {"shift+alt+Left ctrl+shift+Up", Key(Shift(Alt(vkLeft))) + Key(Shift(Ctrl(vkUp)))},
        {"ctrl+shift+y ctrl+5", Key(Shift(Ctrl('Y'))) + Key(Ctrl('5'))},
        {"Return KP_Enter", Key(vkReturn) + Key(vkEnter)},
        {"Delete Escape shift+space ctrl+space", Key(vkDel) + Key(vkEsc) + "char  \n" + Key(Ctrl(vkSpace))},
        {"ISO_Level3_Shift+q udiaeresis", "char @\nchar ü\n"},
        {"dead_acute e dead_circumflex space", "char é\nchar ^\n"},
        {"alt+space p", Key(Alt(vkSpace)) + "focus\nmenu\n"},
    };
    // The cases press umlauts, dead accents and AltGr+Q for @, which the German layout provides.
    desktop.Run({"setxkbmap", "de"});
    probe = StartProbe("Probe", 100);
    for (const auto& [keys, expected] : kCases) {
        SCOPED_TRACE(keys);
        desktop.Keys(keys);
        ASSERT_TRUE(probe->WaitForOutput(expected)) << probe->Output();
    }
}

TEST_F(RealDesktop, AFormLiesWhereItWasPutAndEndsTheProgramWhenClosed)
{
    probe = StartProbe("Probe", 140);
    desktop.Xdotool({"windowmove", window, "333", "222"});
    ExpectReport("at 333,222");
    desktop.Keys("alt+F4");
    EXPECT_EQ(probe->WaitForExit(), 0) << probe->Errors();
}

TEST_F(RealDesktop, TheClipboardIsUtf8WithLineFeedsOutside)
{
    desktop.SetClipboard("Größe\nzwei");
    probe = StartProbe("Probe", 100);
    // The probe adds a line to the text and puts it back; outside, the umlauts must be UTF-8 again
    // and the lines parted by bare line feeds.
    desktop.Keys("F9");
    EXPECT_TRUE(WaitUntil([&] { return desktop.Clipboard() == "Größe\nzwei\nzurück"; })) << desktop.Clipboard();
}

TEST_F(RealDesktop, DialogsAreWorkedByKeys)
{
    user.home.Write("src/Makefile");
    probe = StartProbe("Probe", 100);

    OpenDialog("F2", "^Question$");
    desktop.Keys("n");
    ExpectReport("answer " + std::to_string(mrNo));

    OpenDialog("F4", "^Find and replace$");
    desktop.Keys("a b alt+w alt+a");
    ExpectReport("search ab " + std::to_string(foWholeWords) + ' ' + std::to_string(mrAll));

    OpenDialog("F5", "^Open file$");
    desktop.Type("src\nMakefile\n");
    ExpectReport("file H:\\src\\Makefile\n");

    // Both show as ■■.txt in the code page.
    user.home.Write("src/日本.txt");
    user.home.Write("src/中文.txt");
    OpenDialog("F5", "^Open file$");
    // Only the full name tells the two files apart, so the typed characters must select the file
    // without passing through the code page.
    desktop.Type("src\n中文.txt\n");
    ExpectReport("file H:\\src\\中文.txt\n");

    OpenDialog("F8 F6", "^Datei speichern$");
    desktop.Type("H:\\missing\\a");
    // The directory does not exist, so Return leaves the dialog open, and Ctrl+A selects the name
    // for the next text to replace. The answer gains the drive and the .txt ending.
    desktop.Keys("Return ctrl+a");
    desktop.Type("src/notes\n");
    ExpectReport("file H:\\src\\notes.txt\n");

    OpenDialog("F7", "^Schrift$");
    desktop.Keys("Tab Down Return");
    ExpectReport("font System VIO 20");
}

TEST_F(RealDesktop, AFileIsDraggedWithinAWindowAndBetweenPrograms)
{
    const auto other = StartProbe("Other", 800, "other.txt");
    // The second StartProbe overwrites window, so the first id is kept aside.
    const WindowId otherWindow = window;
    probe = StartProbe("Probe", 100, "own.txt");

    Drag(*probe, window, window);
    ExpectReport("drop H:\\own.txt own move\ndrag dropped");

    Drag(*other, otherWindow, window);
    ExpectReport("drop H:\\other.txt foreign move");
    EXPECT_TRUE(other->WaitForOutput("drag dropped")) << other->Output();
}

TEST(NoDesktop, TheProgramSaysWhatIsMissing)
{
    // Both variables are emptied so that the display of the machine running the test is not picked
    // up. The exact comparison leaves no room for further error output.
    Process probe({"DISPLAY=", "QT_QPA_PLATFORM=", TOOLKIT_PROBE});
    EXPECT_EQ(probe.WaitForExit(), 1);
    EXPECT_EQ(probe.Errors(), "Quorvan needs a graphical desktop (X11 or XWayland), but DISPLAY is not set.\n");
}

} // namespace
} // namespace quorvan::test
