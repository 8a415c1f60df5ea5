// The built program under a real X server, worked by real keys and clicks.
#include "platform/system/text.h"
#include "tests/support/desktop.h"
#include "tests/support/waiting.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// A regular expression. The final "$" keeps it from matching a further window of the same session,
// whose title goes on with a plus sign.
constexpr char kMainWindow[] = "Command Prompt 1 \\(cmd.exe\\)$";
constexpr char kSavedBefore[] = "[QUORVAN1]\nLastExecutedVersion=90\n";

// On the top panel of a window of the default size
constexpr int kPanelY = 13;
constexpr int kSettingsX = 604;
constexpr int kNewSessionX = 580;

class RealProgram : public testing::Test {
protected:
    void SkipFirstRun(const std::string& settings = {})
    {
        // Settings are appended to the program's own section, but may open another section
        // themselves.
        scratch.Write(programs / "quorvan.ini", kSavedBefore + settings);
        // With a font list in place the program does not start with the message that it made a new
        // one.
        scratch.Write(programs / "edifonts.ini", "System VIO 18*8\r\n");
    }

    void Launch()
    {
        // The waits below count entries in the whole log, so those of an earlier start must not be
        // included.
        fs::remove(programs / "quorvan.log");
        program = desktop.Start({programs / "quorvan", "-LOG"}, user.home.Path());
    }

    void Start()
    {
        Launch();
        AwaitSession();
    }

    // A session that starts brings its window to the front, which must not surprise the test later.
    void AwaitSession()
    {
        // The order matters: the prompt comes first, then the window takes the focus, and only
        // then is it activated for the keys of the test.
        AwaitPrompts(1);
        ASSERT_TRUE(WaitUntil([&] { return Logged("ForceFocus") > 0; }));
        window = desktop.Activate(kMainWindow);
    }

    void Quit()
    {
        // Alt+F4 goes to the active window, which may be another one by now.
        desktop.Activate(kMainWindow);
        desktop.Keys("alt+F4");
        EXPECT_EQ(program->WaitForExit(), 0) << program->Errors();
    }

    void Answer(const std::string& title, const std::string& key)
    {
        const WindowId box = desktop.Activate(title);
        desktop.Keys(key);
        // Compares the window and not just the title, because the next box may bear the same
        // title.
        ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow(title) != box; }));
    }

    int Logged(std::string_view text) const
    {
        const std::string log = ReadFile(programs / "quorvan.log");
        int count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
    int Prompts() const { return Logged("Set PromptState 1"); }
    void AwaitPrompts(int count) const
    {
        ASSERT_TRUE(WaitUntil([&] { return Prompts() >= count; }));
    }

    void Command(const std::string& text)
    {
        // Counted before typing, as a quick command could reach its prompt before a later count.
        // With 3 prompts so far it waits for the fourth.
        const int before = Prompts();
        desktop.Type(text + '\n');
        AwaitPrompts(before + 1);
    }

    // Of this test's program directory.
    bool AnyProcessRuns() const
    {
        std::error_code gone;
        for (const fs::path& process : fs::directory_iterator("/proc")) {
            // Entries that are no processes, have ended meanwhile or may not be read give an error
            // and an empty path, which never equals the program directory.
            if (fs::read_symlink(process / "exe", gone).parent_path() == programs)
                return true;
        }
        return false;
    }

    const ScratchUser user;
    const ScratchDirectory scratch;
    // Built from scratch, so it must be declared after it. The space and the ampersand make these
    // tests run from a path that needs quoting.
    const fs::path programs = scratch.CopyPrograms("my & bin");
    Desktop desktop;
    // Declared after the desktop and the directories, so it is destroyed before them.
    std::unique_ptr<Process> program;
    WindowId window;
};

TEST_F(RealProgram, AFirstRunAsksItsQuestionsAndANotebookSettingHolds)
{
    Launch();
    Answer("^Error$", "Return"); // the new font list
    Answer("^Question$", "y");
    // The answer to the box before has made the program German, which shows in this title and in
    // that of the notebook.
    Answer("^Frage$", "n");
    AwaitSession();
    desktop.Click(window, kSettingsX, kPanelY);
    desktop.Activate("^Quorvan Einstellungen$");
    // Reaches the language box and chooses English. The new title shows that this takes effect
    // before anything is applied.
    desktop.Keys("Tab Up");
    desktop.Activate("^Quorvan Settings$");
    // Walks backwards to the button that applies and closes. The log tells when it was pressed, so
    // that the program is not closed too early.
    desktop.Keys("shift+Tab shift+Tab shift+Tab space");
    ASSERT_TRUE(WaitUntil([&] { return Logged("Use + Close") == 1; }));
    Quit();

    Start();
    desktop.Keys("F3");
    desktop.WaitForWindow("^Quorvan Navigation Tree$");
    // The second start finds saved settings and asks nothing, and the English title above shows
    // that the language was kept.
    EXPECT_FALSE(desktop.FindWindow("^Question$"));
    Quit();
}

TEST_F(RealProgram, TheTranscriptItsCommandsAndTheDirectoriesComeBack)
{
    SkipFirstRun("SaveOutputHistory=1\n");
    // Set before the start, because the program inherits it. D: is then the scratch directory.
    const ScopedVariable drives("QUORVAN_DRIVES", "D=" + scratch.Path().string());
    user.home.MakeDirectory("my src");
    scratch.MakeDirectory("data");
    Start();
    for (const char* command : {"cd \"my src\"", "D:", "cd data", "echo x>>count"})
        Command(command);
    Quit();

    Start();
    AwaitPrompts(2);
    // Fetches "echo x>>count" from the earlier run, and the empty command only adds the Return.
    // The file gets its second line only if the session is in D:\data again.
    desktop.Keys("Up");
    Command("");
    // Returns to the directory remembered for H:, so the next file must appear in "my src".
    Command("H:");
    Command("echo y>here");
    EXPECT_EQ(sys::SplitLines(ReadFile(scratch / "data/count")).size(), 2U);
    EXPECT_TRUE(exists(user.home / "my src/here"));
    Quit();
    EXPECT_THAT(ReadFile(user.home / "history_default.txt"), HasSubstr("[D:\\]cd data\r\n"));
}

TEST_F(RealProgram, TheTreeJumpsToAnErrorLine)
{
    SkipFirstRun();
    user.home.WriteProgram("fails", "#!/bin/sh\necho broken here >&2; echo fine\n");
    Start();
    Command("fails");
    // Puts a hundred lines below the error, so that the cursor is far from it before the jump.
    Command("seq 1 100");
    desktop.Keys("F3");
    desktop.Activate("^Quorvan Navigation Tree$");
    desktop.Activate(kMainWindow);
    desktop.Keys("F4");
    desktop.Activate("stderr only$");
    desktop.Keys("Return");
    // The next keys must reach the main window and not the tree.
    ASSERT_TRUE(WaitUntil([&] { return desktop.Xdotool({"getactivewindow"}) == window; }));
    // The jump leaves the cursor at the start of the line, so this selects exactly the error text.
    desktop.Keys("shift+End ctrl+c");
    EXPECT_TRUE(WaitUntil([&] { return desktop.Clipboard() == "broken here"; })) << desktop.Clipboard();
    Quit();
}

TEST_F(RealProgram, FurtherWindowsAndSessionsOpenAndLeaveNothingBehind)
{
    SkipFirstRun();
    const fs::path directory = user.home.MakeDirectory("my work & 100%");
    Start();
    desktop.Keys("ctrl+w");
    const WindowId second = desktop.Activate("Prompt 1 .* \\+$");
    // The doubled sign stands for the single percent sign in the directory's name.
    Command("cd \"my work & 100%%\"");

    desktop.Click(second, kNewSessionX, kPanelY);
    // It has no log, so nothing tells when it is at a prompt, or whether closing it will ask. It closes first: its
    // window takes the focus as its session gets under way, and would take an Alt+F4 meant for another.
    desktop.Activate("Command Prompt 2 ");
    // Text typed before the session is ready may be lost, so it is typed until the file appears.
    // Repeating does no harm, as the file is only overwritten. Its place shows that the new
    // session began in the directory of the window it was opened from.
    EXPECT_TRUE(WaitUntil([&] {
        desktop.Type("echo x>here\n");
        return exists(directory / "here");
    }));
    desktop.Keys("alt+F4");
    // The question may come or not, so both outcomes are handled until the window is gone.
    EXPECT_TRUE(WaitUntil([&] {
        if (desktop.FindWindow("^Question$"))
            Answer("^Question$", "y");
        return !desktop.FindWindow("Command Prompt 2 ");
    }));

    Quit();
    EXPECT_TRUE(WaitUntil([&] { return !AnyProcessRuns(); }));
    // Named pipes in the runtime directory would be left over from a session that did not clean
    // up.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(user.runtime.Path()))
        EXPECT_FALSE(entry.is_fifo()) << entry;
}

// Whatever terminal the desktop has, or none, these windows are xterm's, with a title of their own.
TEST_F(RealProgram, AFullScreenProgramGetsATerminalOnlyWhereItsScreenIsSeen)
{
    constexpr char kOwnTerminal[] = "^Own terminal$";
    SkipFirstRun("SaveOutputHistory=1\n");
    user.home.Write("file", "line one\nline two\n");
    // The script drops its first argument and runs the rest in xterm. Title changes are disabled
    // because the test finds the window by its title, which vi would otherwise replace.
    scratch.WriteProgram("terminal/x-terminal-emulator",
                         "#!/bin/sh\nshift\n"
                         "exec xterm -title 'Own terminal' -xrm 'XTerm*allowTitleOps: false' -e \"$@\"\n");
    // Fails with code 3 after leaving a file, by which the test knows that it has run.
    scratch.WriteProgram("terminal/watch", "#!/bin/sh\necho cannot watch >&2\n: >watched\nexit 3\n");
    // This directory comes first in the search path, so both scripts win over installed programs
    // of the same name. It has to be set before the start to be inherited.
    const ScopedVariable path("PATH", (scratch / "terminal").string() + ':' + std::getenv("PATH"));
    Start();
    // The prompt is back while the editor still runs.
    Command("vi notes.txt");
    desktop.Activate(kOwnTerminal);
    desktop.Type("ihello");
    desktop.Keys("Escape");
    desktop.Type(":wq\n");
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(user.home / "notes.txt") == "hello\n"; }));
    // The old terminal must be gone before the next one is looked for by the same title.
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow(kOwnTerminal); }));

    desktop.Activate(kMainWindow);
    // A full-screen program has to be recognised behind "env" and an assignment too. "A" appends
    // at the end of the line, which makes "helloagain".
    Command("env LC_ALL=C vi notes.txt");
    desktop.Activate(kOwnTerminal);
    desktop.Type("Aagain");
    desktop.Keys("Escape");
    desktop.Type(":wq\n");
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(user.home / "notes.txt") == "helloagain\n"; }));
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow(kOwnTerminal); }));

    desktop.Activate(kMainWindow);
    Command("top");
    desktop.Activate(kOwnTerminal);
    desktop.Keys("q");
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow(kOwnTerminal); }));

    desktop.Activate(kMainWindow);
    Command("python3");
    desktop.Activate(kOwnTerminal);
    desktop.Type("open('answer', 'w').write(str(6*7))\nexit()\n");
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(user.home / "answer") == "42"; }));
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow(kOwnTerminal); }));

    // A failure leaves the window open until a key.
    desktop.Activate(kMainWindow);
    Command("watch");
    desktop.Activate(kOwnTerminal);
    // Waits for the program to have run, as a window that is merely still starting would pass the
    // next check as well.
    ASSERT_TRUE(WaitUntil([&] { return exists(user.home / "watched"); }));
    EXPECT_TRUE(desktop.FindWindow(kOwnTerminal));
    desktop.Keys("space");
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow(kOwnTerminal); }));

    desktop.Activate(kMainWindow);
    // These are called in ways that need no screen of their own, so their output belongs in the
    // transcript or the named file, and the prompt must return without a key.
    for (const char* command : {"top -b -n 1 | head -1", "top -b -n 1 > top.txt", "vi --version",
                                "python3 -c 'print(6*7)'", "bash -c 'echo x'", "hexdump -C file", "less file"})
        Command(command);
    Quit();
    EXPECT_THAT(ReadFile(user.home / "top.txt"), testing::StartsWith("top - "));
    const std::string transcript = ReadFile(user.home / "history_default.txt");
    EXPECT_THAT(transcript, HasSubstr("[H:\\]top -b -n 1 | head -1\r\ntop - "));
    EXPECT_THAT(transcript, HasSubstr("[H:\\]vi --version\r\nVIM - Vi IMproved"));
    EXPECT_THAT(transcript, HasSubstr("[H:\\]python3 -c 'print(6*7)'\r\n42\r\n"));
    EXPECT_THAT(transcript, HasSubstr("[H:\\]bash -c 'echo x'\r\nx\r\n"));
    // The file has 18 bytes, so the second row of the dump starts at 16 (hex 10) and holds the
    // last two, "o" and the line feed.
    EXPECT_THAT(transcript, HasSubstr("00000010  6f 0a"));
    EXPECT_THAT(transcript, HasSubstr("[H:\\]less file\r\nline one\r\nline two\r\n"));
    // Neither control sequences for a terminal nor warnings of Vim may get into the transcript.
    EXPECT_THAT(transcript, Not(HasSubstr("\x1B")));
    EXPECT_THAT(transcript, Not(HasSubstr("Vim:")));
}

// A progress meter that grows wider than the window of the default size ends as one line, and programs format for
// that window's width.
TEST_F(RealProgram, AProgressMeterWiderThanTheWindowEndsAsOneLine)
{
    SkipFirstRun("SaveOutputHistory=1\n");
    // Each round returns to the start of the line and draws it longer. The fourth has 6 + 60 + 8 =
    // 74 characters and just fits the 74 columns, the fifth has 89 and does not.
    user.home.Write("meter", "for i in 1 2 3 4 5 6; do printf '\\r%3d%% [' $((i * 15)); "
                             "for j in $(seq $((i * 15))); do printf '#'; done; "
                             "printf '] %d kB' $((i * 100)); sleep 0.05; done; echo\n");
    Start();
    Command("sh meter");
    Command("printenv COLUMNS");
    Quit();
    const std::string transcript = ReadFile(user.home / "history_default.txt");
    // Only the last round may remain: 6 * 15 = 90 signs and 6 * 100 = 600 kB, with nothing left of
    // the rounds before.
    EXPECT_THAT(transcript, HasSubstr("[H:\\]sh meter\r\n 90% [" + std::string(90, '#') + "] 600 kB\r\n\r\n"));
    EXPECT_THAT(transcript, HasSubstr("[H:\\]printenv COLUMNS\r\n74\r\n"));
}

// Instance 2 writes its font at once; instance 1 saves all its settings and leaves no key of the other behind.
TEST_F(RealProgram, TheFirstInstanceSavesExactlyItsOwnSettings)
{
    SkipFirstRun("[Find]\nText=kept\n");
    std::string fonts;
    // Twelve entries make the number of the last one, written by Ctrl+E below, easy to recognise
    // in the profile.
    for (int entry = 1; entry <= 12; ++entry)
        fonts += "System VIO 18*8\r\n";
    scratch.Write(programs / "edifonts.ini", fonts);
    const auto profile = [&] { return sys::SplitLines(ReadFile(programs / "quorvan.ini")); };
    const auto withoutFonts = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("Fontnr_"); });
        return lines;
    };
    Start();
    desktop.Click(window, kNewSessionX, kPanelY);
    desktop.Activate("Command Prompt 2 ");
    desktop.Keys("ctrl+e");
    // Exactly one such line is expected, so a key written twice would also fail here.
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(profile(), "Fontnr_IBM=12") == 1; }));
    // Taken while both instances run, as the state that the first one's saving is measured
    // against.
    const std::vector<std::string> withTheOthersFont = profile();
    EXPECT_THAT(withTheOthersFont, testing::Contains("Text=kept"));

    Quit();
    const std::vector<std::string> saved = profile();
    // Saving drops the font keys of the second instance and leaves the other lines as they were,
    // including the section that was there before.
    EXPECT_EQ(saved, withoutFonts(withTheOthersFont));

    desktop.Activate("Command Prompt 2 ");
    desktop.Keys("alt+F4");
    EXPECT_TRUE(WaitUntil([&] { return !AnyProcessRuns(); }));
    // The second instance must not write its settings back when it closes last.
    EXPECT_EQ(profile(), saved);
}

TEST_F(RealProgram, AQuestionOnTheConsoleIsAnsweredInTheVioWindow)
{
    SkipFirstRun("ObserveVIO=3\nActionVIO=2\n");
    // It asks until it is seen, because the window stays hidden during a session's first moments.
    user.home.WriteProgram("asks", "#!/bin/sh\n"
                                   "until [ -e seen ]; do printf 'Password: ' >/dev/tty; echo; sleep 1; done\n"
                                   "read word </dev/tty; echo $word >answer\n");
    Start();
    // Typed without waiting, because no prompt returns until the question is answered.
    desktop.Type("asks\n");
    desktop.Activate("\\(VIO 1\\)$");
    // Ends the loop of the script at its next round, after which it reads the answer.
    user.home.Write("seen");
    // Goes to the window activated above. The prompt awaited here comes only after the script has
    // written its file.
    Command("secret");
    EXPECT_EQ(ReadFile(user.home / "answer"), "secret\n");
    Quit();
}

TEST_F(RealProgram, APasswordQuestionOnTheConsoleIsAnsweredInTheMainWindowAndShowsNowhere)
{
    SkipFirstRun();
    // The script compares with this file, so that the password appears neither in the command line
    // nor, through it, in the log that is searched at the end.
    user.home.Write("secret", "hunter2secret");
    Start();
    desktop.Type(
        R"py(python3 -c "import getpass; open('same', 'w').write(str(getpass.getpass() == open('secret').read()))")py"
        "\n");
    // The password may only be typed once the question without echo is known, or it could be shown
    // like ordinary input.
    ASSERT_TRUE(WaitUntil([&] { return Logged("A program asks on the terminal, without echo") > 0; }));
    Command("hunter2secret");
    // Shows that the program received the password complete and unchanged, without writing the
    // password itself anywhere.
    EXPECT_EQ(ReadFile(user.home / "same"), "True");
    Quit();
    EXPECT_THAT(ReadFile(programs / "quorvan.log"), Not(HasSubstr("hunter2")));
}

} // namespace
} // namespace quorvan::test
