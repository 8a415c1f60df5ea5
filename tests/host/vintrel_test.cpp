#include "host/arguments.h"
#include "platform/system/terminal.h"
#include "platform/system/text.h"
#include "tests/host/editor_side.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace quorvan::host {
namespace {

namespace fs = std::filesystem;
using test::EditorSide;
using test::WaitUntil;
using testing::HasSubstr;
using testing::Not;

constexpr char kHomePrompt[] = "[H:\\]";

class Vintrel : public testing::Test {
protected:
    void StartAtPrompt(EditorSide& editor)
    {
        editor.Start(programs);
        ASSERT_EQ(editor.NextEvent(), ihCmdStarted);
        ASSERT_EQ(editor.commands.Connect(), sys::ReturnCode::Ok);
        ASSERT_TRUE(editor.output.Await(kHomePrompt));
    }

    // Gives the process id of the running command.
    int RunSleeper(EditorSide& editor, const std::string& prelude = "")
    {
        fs::remove(user.home / "pid");
        editor.Send("sh -c '" + prelude + "echo $$ >pid; exec sleep 60'");
        return test::AwaitProcessId(user.home / "pid");
    }

    // Gives what the watcher has logged while serving it.
    std::string Serve(EditorSide& editor, std::uint32_t word)
    {
        const auto isIdle = [&] { return ThreadLog().ends_with("DosWaitEventSem\n"); };
        EXPECT_TRUE(WaitUntil(isIdle));
        const std::size_t before = ThreadLog().size();
        editor.Request(word);
        EXPECT_TRUE(WaitUntil([&] { return ThreadLog().size() > before && isIdle(); }));
        return ThreadLog().substr(before);
    }

    std::string MainLog() const { return test::ReadFile(programs / "vintrel-main.log"); }
    std::string ThreadLog() const { return sys::ToLf(test::ReadFile(programs / "vintrel-thread.log")); }

    test::ScratchUser user;
    const fs::path programs = user.home.CopyPrograms();
};

TEST_F(Vintrel, RunsASessionFromItsFirstPromptToExit)
{
    {
        EditorSide editor;
        ASSERT_NO_FATAL_FAILURE(StartAtPrompt(editor));
        editor.Send("sh -c 'echo größer$((1+1)); echo bad$((2+2)) >/dev/stderr'"_850);
        EXPECT_TRUE(editor.output.Await("größer2\n"_850));
        EXPECT_TRUE(editor.errors.Await("bad4\n"));
        EXPECT_THAT(editor.output.Text(), Not(HasSubstr("bad4")));

        editor.Send("exit");
        EXPECT_TRUE(WaitUntil([&] { return editor.output.Ended(); }));
        EXPECT_EQ(editor.block->InfoFromHelper, ihSessionEnd) << "is written before the pipes end";
        EXPECT_EQ(editor.NextEvent(), ihSessionEnd);
    }
    EXPECT_TRUE(fs::is_empty(user.runtime / "quorvan"));
    EXPECT_FALSE(fs::exists(programs / "vintrel-main.log") || fs::exists(programs / "vintrel-thread.log"));
}

TEST_F(Vintrel, ABreakEndsTheCommandOnlyAndIsNeverLost)
{
    EditorSide editor;
    ASSERT_NO_FATAL_FAILURE(StartAtPrompt(editor));
    for (int round = 0; round < 10; ++round) {
        const int sleeper = RunSleeper(editor);
        for (const std::uint32_t word : {smAskVIOactivity + 7, smCtrlC, smAskVIOactivity + 7, smCls})
            editor.Request(word);
        ASSERT_TRUE(
            WaitUntil([&] { return !test::ProcessRuns(sleeper) && editor.output.Text().ends_with(kHomePrompt); }));
    }

    // Typed on the text screen, with no command to take it. The echo shows that the break has been given.
    const auto terminal = sys::SessionTerminal(editor.started.session);
    const int column = terminal->Image().cursorColumn;
    terminal->SendText("\003");
    ASSERT_TRUE(WaitUntil([&] { return terminal->Image().cursorColumn == column + 2; }));
    EXPECT_NE(RunSleeper(editor), 0);
}

TEST_F(Vintrel, ReportsChangesOfTheTextScreenAndClearsIt)
{
    constexpr std::uint32_t kAskCursor = smAskVIOactivity + ihCursorMoved;
    constexpr std::uint32_t kAskScreen = smAskVIOactivity + ihScreenContentChanged;
    EditorSide editor;
    editor.line.log = true;
    ASSERT_NO_FATAL_FAILURE(StartAtPrompt(editor));
    const auto terminal = sys::SessionTerminal(editor.started.session);
    const auto eventOf = [&](std::uint32_t word) {
        const bool posted = Serve(editor, word).find("DosPostEventSem") != std::string::npos;
        return posted ? editor.NextEvent() : std::nullopt;
    };

    EXPECT_EQ(eventOf(smAskVIOactivity + 7), std::nullopt) << "the first check only takes the snapshot";
    editor.Send("sh -c 'printf Password: >/dev/tty; read word </dev/tty; echo got-$word'");
    ASSERT_TRUE(WaitUntil([&] { return terminal->Image().cursorColumn == 9; }));
    EXPECT_EQ(eventOf(kAskCursor), ihCursorMoved);
    EXPECT_EQ(eventOf(kAskScreen), ihScreenContentChanged);
    EXPECT_EQ(eventOf(smAskVIOactivity + 7), std::nullopt);

    terminal->Resize({50, 80});
    EXPECT_EQ(eventOf(kAskScreen), ihScreenSizeChanged);
    EXPECT_EQ(eventOf(kAskScreen), std::nullopt);

    EXPECT_THAT(Serve(editor, smCls), HasSubstr("  rc = 209 Exception received 116"));
    EXPECT_TRUE(WaitUntil([&] { return terminal->Image().At(0, 0).text.empty(); }));

    terminal->SendText("secret\r");
    EXPECT_TRUE(editor.output.Await("got-secret"));
}

TEST_F(Vintrel, EntersTheStartDirectoryAndRunsNothingOfItsName)
{
    for (const std::string name :
         {"my work", "a&b", "100%", "%HOME%", "it's ^ 'x'", "x & md made", "Größe", "-p"}) {
        SCOPED_TRACE(name);
        user.home.MakeDirectory(name);
        EditorSide editor;
        editor.line.startDirectory = "H:\\" + sys::FromUtf8(name);
        editor.Start(programs);
        ASSERT_TRUE(WaitUntil([&] { return editor.output.Text().ends_with(']'); }));
        EXPECT_EQ(sys::Trim(editor.output.Text()), '[' + editor.line.startDirectory + ']');
        EXPECT_EQ(editor.errors.Text(), "");
    }
    EXPECT_THAT(ProcessorArguments("D:\\"), testing::ElementsAre("/K", R"("D: & cd "\"")"));
    EXPECT_THAT(ProcessorArguments(""), testing::IsEmpty());
}

TEST_F(Vintrel, GoesOnWithoutWhatItCannotOpen)
{
    EditorSide editor;
    sys::FileHandle taken = sys::kNoHandle;
    sys::OpenPipe(ErrorPipeName(EditorSide::kInstanceString), sys::PipeDirection::Outbound, taken);
    editor.hevToHelper.Close();
    editor.line.log = true;
    ASSERT_NO_FATAL_FAILURE(StartAtPrompt(editor));
    sys::CloseHandle(taken);

    EXPECT_THAT(MainLog(), HasSubstr("HEVfromEditor error HEV " + std::to_string(editor.line.hevToHelper)));
    EXPECT_THAT(MainLog(), HasSubstr("second trial Open Named Pipe \\PIPE\\QUORVAN_CMDERRPIPEC12 returns 231"));
    EXPECT_TRUE(WaitUntil([&] { return ThreadLog().ends_with("Helper thread exit\n"); })) << "instead of spinning";
}

TEST_F(Vintrel, EndsWithoutAnEventWhenTheProcessorCannotStart)
{
    EditorSide editor;
    editor.line.commandProcessor = "sh";
    editor.line.log = true;
    editor.Start(programs);
    EXPECT_TRUE(WaitUntil([&] { return editor.output.Ended() && editor.errors.Ended(); }));
    EXPECT_THAT(MainLog(), HasSubstr("DosExecPgm Error 2"));
    EXPECT_THAT(MainLog(), Not(HasSubstr("Value 20")));
}

TEST_F(Vintrel, NoCommandOutlivesAKilledVintrel)
{
    EditorSide editor;
    ASSERT_NO_FATAL_FAILURE(StartAtPrompt(editor));
    const int stubborn = RunSleeper(editor, R"(trap "" HUP; )");
    kill(editor.started.process, SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return !test::ProcessRuns(stubborn) && editor.output.Ended(); }));
}

// By its name it runs first, while the process has no thread that a fork would lose.
using VintrelDeathTest = Vintrel;

TEST_F(VintrelDeathTest, NothingOutlivesAKilledStarter)
{
    const pid_t starter = fork();
    if (starter == 0) {
        EditorSide editor;
        StartAtPrompt(editor);
        user.home.Write("vintrel-pid", std::to_string(editor.started.process) + '\n');
        RunSleeper(editor, R"(trap "" HUP; )");
        raise(SIGKILL);
    }
    waitpid(starter, nullptr, 0);
    for (const char* file : {"pid", "vintrel-pid"}) {
        const int process = test::AwaitProcessId(user.home / file);
        EXPECT_TRUE(process != 0 && WaitUntil([&] { return !test::ProcessRuns(process); })) << file;
    }
    EXPECT_TRUE(fs::is_empty(user.runtime / "quorvan"));
}

TEST_F(Vintrel, ShowsItsUsageForAWrongCommandLine)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 1},
        {"cmd.exe 1 2 3 A1 0X0 -LOG", 8},
        {"cmd.exe 1 2 3 A1 0X0 -LOG /K more", 10},
        {"cmd.exe 1 0X00000000 3 A1 0X0 -LOG /K", 9},
    };
    for (const auto& [parameters, count] : cases) {
        SCOPED_TRACE(parameters);
        const std::string command = "cd; bin/vintrel.exe " + parameters + " >usage";
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(test::ReadFile(user.home / "usage"), UsageText(count));
    }
    EXPECT_FALSE(fs::exists(programs / "vintrel-main.log"));
}

TEST(HelperCommandLine, IsReadAsItIsWritten)
{
    const HelperCommandLine line{"4os2.exe", 0x1A, 0xFFFFFFFF, 3, "C12", true, "D:\\"};
    EXPECT_EQ(line.Parameters(), R"(4os2.exe 0X0000001A 0XFFFFFFFF 0X00000003 C12 0X0 -log "D:\")");
    EXPECT_EQ(ParseCommandLine(sys::SplitParameters("vintrel " + line.Parameters()))->Parameters(),
              line.Parameters());
    EXPECT_EQ(ParseCommandLine(sys::SplitParameters("vintrel cmd.exe 017 17 0x17 A1 0 -nolog /K"))->Parameters(),
              "cmd.exe 0X0000000F 0X00000011 0X00000017 A1 0X0 -nolog /K");
}

} // namespace
} // namespace quorvan::host
