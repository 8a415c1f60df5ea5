// The life of a session: its start, its text window, its end and what follows it.
#include "host/protocol.h"
#include "platform/system/processes.h"
#include "shell/ZavCalls.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/processes.h"

#include <csignal>

namespace quorvan::test {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The ids of a session's two processes: the command processor and the helper that is its parent.
struct Processes {
    int processor;
    int helper;
};

// The script's parent is the processor, and the fourth field of that process's stat entry is its
// own parent, the helper. The fields are cut at blanks, so this holds as long as the name of the
// processor has none.
Processes ProcessesOf(ShellWindow<>& window)
{
    window.AddScript("parents", "echo $PPID; cut -d' ' -f4 /proc/$PPID/stat");
    const std::vector<std::string> ids = sys::SplitLines(window.Run("parents"));
    return {std::stoi(ids.at(0)), std::stoi(ids.at(1))};
}

// The old prompt may still be on the screen when this is called, and waiting for a prompt alone
// could end at once. So the old helper has to be gone and the new session busy first.
void AwaitRestart(ShellWindow<>& window, const Processes& old)
{
    window.Await([&] { return window.editor.CommandRunning() && !ProcessRuns(old.helper); });
    window.AwaitPrompt();
}

// Whatever is not a directory below the runtime path counts as a pipe, so an empty result means
// that nothing was left there.
std::vector<std::string> PipesOf(const ShellPlace& place)
{
    std::vector<std::string> pipes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(place.user.runtime.Path())) {
        if (!entry.is_directory())
            pipes.push_back(entry.path().filename());
    }
    return pipes;
}

TEST(Session, ANormalEndRestartsSilentlyAndKeepsItsLastOutput)
{
    ShellWindow window;
    // The ids are not used. The call makes a first command run before the descriptors are counted.
    ProcessesOf(window);
    // Only the session's descriptors count, not those of the threads that come and go with the painting.
    Seam::EndIdleThreads();
    const std::ptrdiff_t descriptors = OpenDescriptorCount();
    for (int round = 0; round < 5; ++round) {
        // "exit" stands behind other commands here, which restarts the session, whereas a line
        // with "exit" alone closes the window. All the output of the old session, also the unended
        // "last", must come before the new prompt.
        window.Enter("seq 3000 & printf last & exit");
        window.AwaitPrompt();
        ASSERT_THAT(window.Text(), EndsWith("2999\n3000\nlast\n[H:\\]"));
        // These are late messages of the kind that an ended session sends. They must not disturb
        // the new session, which still has to be at its prompt.
        window.form.SendMsg(WM_SESSIONEVENT, m7778PipeEnd);
        window.form.SendMsg(WM_SESSIONEVENT, m7778SessionEnded, 1);
        ASSERT_TRUE(window.editor.GetPromptState());
    }
    EXPECT_THAT(window.boxes, IsEmpty());
    // The number and the letter are free again once a session has ended. If they were not given
    // back, five restarts would have moved on to later ones.
    EXPECT_EQ(window.editor.GetInstanceNumber(), 1);
    EXPECT_EQ(window.editor.GetPipeLetter(), 'A');
    // Descriptors may be closed a little after the prompt appears, so the count is awaited rather
    // than checked once.
    window.Await([&] {
        Seam::EndIdleThreads();
        return OpenDescriptorCount() <= descriptors;
    });
}

TEST(Session, ItsEndClosesTheWindowWhenThatIsSet)
{
    ShellWindow window;
    window.editor.SetCloseWhenExitCmdInsteadOfRestart(true);
    window.Enter("echo bye & exit");
    window.Await([] { return Application->Terminated(); });
    EXPECT_THAT(window.boxes, IsEmpty());
}

TEST(Session, ExitAtAProcessorThatTheSessionRunsLeadsBackToTheSessions)
{
    ShellWindow window;
    window.Run("cmd");
    // The variable lives in the inner processor alone. After its "exit" the outer one does not
    // know it and echoes %INNER% unchanged, which shows who is answering.
    window.Run("set INNER=1");
    window.Run("exit");
    ASSERT_FALSE(Application->Terminated());
    EXPECT_EQ(window.Run("echo %INNER%"), "%INNER%\n");
    window.Enter("exit");
    window.Await([] { return Application->Terminated(); });
}

TEST(Session, AKilledProcessGivesOneMessageAndAWorkingPrompt)
{
    // The pointers to members choose which of the two processes dies. Either death ends the
    // session, and the loss of both must not give two messages.
    for (const auto victim : {&Processes::processor, &Processes::helper}) {
        ShellWindow window;
        const Processes old = ProcessesOf(window);
        window.Type("half a command");
        kill(old.*victim, SIGKILL);
        AwaitRestart(window, old);
        EXPECT_EQ(window.Run("echo back"), "back\n");
        ASSERT_EQ(window.boxes.size(), 1);
        EXPECT_THAT(window.boxes[0].text, HasSubstr("cmd.exe session has been terminated unexpectedly"));
        EXPECT_FALSE(ProcessRuns(old.processor));
    }
}

// Nothing reads before the processor runs, and what waited for a session that has gone was meant for it alone.
TEST(Session, NoLineGoesToAProcessorThatIsNotThereYetOrToTheNextOne)
{
    // The session starts with Show, so there is a time when the window is there and no processor
    // is. What is typed then stays in the input line and is not sent.
    ShellWindow window({}, Start::Later);
    window.Show();
    EXPECT_FALSE(window.editor.ProgramWaitsForInput());
    window.Type("echo early");
    window.AwaitPrompt();
    EXPECT_EQ(window.Input(), "echo early");
    window.Keys("<C-c>");

    const Processes old = ProcessesOf(window);
    // The script keeps the processor busy until the file "go" appears. The next command therefore
    // waits, and is still waiting when its session is killed.
    window.AddScript("slow", "until [ -e go ]; do sleep 0.01; done; rm go");
    window.Enter("slow");
    window.Enter("echo stale");
    kill(old.processor, SIGKILL);
    AwaitRestart(window, old);
    // The script may have outlived its processor and would loop on, so it is released here.
    window.home.Write("go");
    EXPECT_EQ(window.Run("echo back"), "back\n");
    EXPECT_THAT(window.Text(), Not(HasSubstr("stale\n")));
    EXPECT_THAT(window.History(), Not(Contains("echo stale")));
}

TEST(Session, OneThatCannotStartGivesOneMessageAndEnterTriesAgain)
{
    // Each program fails in two ways: one file is nothing that can be run, the other starts and
    // ends at once without doing its work.
    const std::pair<const char*, const char*> kFaults[] = {{"vintrel.exe", "no program"},
                                                           {"vintrel.exe", "#!/bin/sh\n"},
                                                           {"cmd.exe", "no program"},
                                                           {"cmd.exe", "#!/bin/sh\n"}};
    for (const auto& [name, contents] : kFaults) {
        SCOPED_TRACE(std::string(name) + ' ' + contents);
        ShellWindow window({}, Start::Later);
        std::filesystem::rename(window.programs / name, window.programs / "saved");
        window.scratch.WriteProgram(window.programs / name, contents);
        window.Show();
        window.Await([&] { return !window.boxes.empty(); });

        // The rename puts the real program back over the faulty one, so the next Enter can
        // succeed. The single message must stay the only one.
        std::filesystem::rename(window.programs / "saved", window.programs / name);
        window.Press(vkReturn);
        window.AwaitPrompt();
        ASSERT_EQ(window.boxes.size(), 1);
        EXPECT_THAT(window.boxes[0].text, HasSubstr("cannot be started"));
    }
}

TEST(Session, ClosingLeavesNoProcessAndNoPipe)
{
    const std::pair<const char*, std::function<void(ShellWindow<>&, Processes)>> kWays[] = {
        {"exit", [](ShellWindow<>& window, Processes) { window.Enter("eXit"); }},
        {"a processor that does not listen",
         [](ShellWindow<>& window, Processes processes) {
             // A stopped process cannot react to a request to end, so closing must not depend on
             // an answer from it.
             kill(processes.processor, SIGSTOP);
             window.form.Close();
         }},
        {"while a command runs",
         [](ShellWindow<>& window, Processes) {
             window.Enter("yes");
             // The first attempt to close is refused: the program lives on and "yes" keeps
             // writing. The second is accepted.
             window.answers = {mrNo, mrYes};
             window.form.Close();
             EXPECT_FALSE(Application->Terminated());
             window.AwaitText("y\ny\n");
             window.form.Close();
             // The two questions are counted and taken out here, because the check after each way
             // expects no message to be left.
             EXPECT_EQ(std::exchange(window.boxes, {}).size(), 2);
         }},
    };
    for (const auto& [name, close] : kWays) {
        SCOPED_TRACE(name);
        ShellWindow window;
        const Processes processes = ProcessesOf(window);
        close(window, processes);
        EXPECT_TRUE(Application->Terminated());
        window.Await([&] { return !ProcessRuns(processes.processor) && !ProcessRuns(processes.helper); });
        EXPECT_THAT(PipesOf(window), IsEmpty());
        EXPECT_THAT(window.boxes, IsEmpty());
    }
}

TEST(Session, TakesTheFirstFreeNumberAndPipeLetter)
{
    ShellWindow window({}, Start::Later);
    sys::NamedPipe firstInstance;
    sys::NamedPipe heldOutput;
    // The first pipe occupies instance number 1. The second occupies letter A for number 2, so the
    // session has to end up with number 2 and letter B.
    firstInstance.Create("\\PIPE\\QUORVAN_CMDINPIPE1", sys::PipeDirection::Outbound);
    heldOutput.Create("\\PIPE\\QUORVAN_CMDOUTPIPEA2", sys::PipeDirection::Inbound);
    window.Show();
    window.AwaitPrompt();
    EXPECT_EQ(window.form.Caption(), "Quorvan Command Prompt 2 (cmd.exe)");
    EXPECT_EQ(window.editor.GetPipeLetter(), 'B');
    EXPECT_EQ(window.editor.GetHistoryName(), "history_instance2");
}

TEST(SessionDeathTest, TheProgramEndsWhenItLacksItsHelperANumberOrALetter)
{
    // In this style the test program is started anew for each death test. A fork of a process that
    // already has threads could hang.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ShellPlace outer; // the dying process cannot clean up after itself
    const ScopedVariable scratch("TMPDIR", outer.scratch.Path());
    const auto startWithout = [](std::string pipes, std::string_view suffixes) {
        ShellWindow window({}, Start::Later);
        std::deque<sys::NamedPipe> taken;
        // Each suffix makes one occupied pipe name, such as INPIPE1 or OUTPIPEA1. If no name is
        // taken, the helper program is removed instead.
        for (const std::string& suffix : sys::Split(suffixes, ' '))
            taken.emplace_back().Create("\\PIPE\\QUORVAN_CMD" + pipes + suffix, sys::PipeDirection::Inbound);
        if (taken.empty())
            std::filesystem::remove(window.programs / "vintrel.exe");
        window.Show();
        // Show is expected to end the process. If it returns, the abort makes sure that the child
        // does not leave with one of the expected codes.
        std::abort();
    };
    // The exit code tells the causes apart: 0 for the missing helper, 2 when 31 instance numbers
    // are taken, and 3 when the letters A to H are.
    EXPECT_EXIT(startWithout("", ""), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(startWithout("INPIPE", sys::ReplaceAll(NumberedLines(31), "\n", " ")), testing::ExitedWithCode(2),
                "");
    EXPECT_EXIT(startWithout("OUTPIPE", "A1 B1 C1 D1 E1 F1 G1 H1"), testing::ExitedWithCode(3), "");
}

TEST(Session, WithoutAHelperWaitsForTheCommandLineOnTheClipboard)
{
    ShellWindow window({"/NOHELPER"}, Start::Later, "it's my bin");
    Clipboard.SetText("");
    window.Show();
    window.Await([] { return Clipboard.Text() != ""; });
    window.Press(vkReturn);
    // As the user would paste it into a terminal.
    const std::string line = *Clipboard.Text();
    // The directory has a quote and blanks in its name. Within single quotes a shell needs each
    // quote written as '\'', so "it's" becomes 'it'\''s'.
    EXPECT_THAT(line, testing::StartsWith("'" + sys::ReplaceAll(window.programs.string(), "'", "'\\''")));
    // A shell runs the copied line just as it stands, so a mistake in its quoting would keep the
    // session from connecting.
    const std::string script = window.scratch.Write("by hand", line + '\n').string();
    const sys::SessionId session = sys::StartSession("/bin/sh", '"' + script + '"').session;
    window.AwaitPrompt();
    EXPECT_EQ(window.Run("echo by hand"), "by hand\n");

    window.form.Close();
    EXPECT_TRUE(sys::WaitForSessionEnd(session, kPatience));
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, "Outpipe not connected yet.");
}

TEST(Vio, AQuestionOnTheConsoleIsNoticedAndAnsweredThere)
{
    ShellWindow window;
    // The question goes to the terminal device and not to standard output, and the answer is read
    // from there as well.
    window.AddScript("ask", "printf 'Password: ' >/dev/tty; read word </dev/tty; echo got $word");
    window.Run("");
    window.editor.SetObserveVIO(7);
    window.editor.SetActionVIO(vaShowWindow);
    window.Enter("ask");
    window.Await([&] { return window.editor.GetVioVisible(); });
    const std::shared_ptr<TVioWindow> vio = GetVIOhandle(window.editor.SessionId());
    EXPECT_TRUE(ZavIsWindowShown(*vio));
    EXPECT_EQ(vio->Title(), "ask (VIO 1)");

    const TWindowPos before = vio->Position();
    // The console window has to move along with the main one, by the same 30 and in this direction
    // alone.
    window.form.SetLeft(window.form.Left() + 30);
    window.Await([&] { return vio->Position().x == before.x + 30; });
    EXPECT_EQ(vio->Position().y, before.y);

    // With two kinds of event, the second could let the button blink again after the key below.
    window.editor.SetObserveVIO(host::ihScreenContentChanged);
    window.editor.SetActionVIO(vaBlinkButton);
    window.Settle();
    // The VIO window has the keys. The main window has shown the question too, and ends its line.
    window.Enter("secret");
    window.AwaitPrompt();
    EXPECT_THAT(window.Text(), EndsWith("ask\nPassword: \ngot secret\n\n[H:\\]"));
    window.Await([&] { return window.editor.GetVioBlink(); });

    // At the prompt it has moved out of the way, and typing puts it away.
    window.Type("x");
    EXPECT_FALSE(ZavIsWindowShown(*vio));
    EXPECT_FALSE(window.editor.GetVioBlink());
}

TEST(Vio, ACommandThatNamesTheConsoleShowsTheWindowOfItsOwnSession)
{
    ShellWindow window;
    // The "exit" at the end of each round restarts the session and gives it a new console. The
    // second round fails if the window of the old session is shown.
    for (int round = 0; round < 2; ++round) {
        window.Enter("copy con note.txt");
        EXPECT_TRUE(ZavIsWindowShown(*GetVIOhandle(window.editor.SessionId())));
        window.editor.SetVioVisible(false);
        EXPECT_FALSE(ZavIsWindowShown(*GetVIOhandle(window.editor.SessionId())));
        window.AwaitPause();
        window.Keys("<C-c>");
        window.AwaitPrompt();
        window.Run("rem & exit");
    }
}

} // namespace
} // namespace quorvan::test
