#include "platform/system/session/emulator.h"
#include "platform/system/sessions.h"
#include "platform/system/terminal.h"
#include "platform/system/text.h"
#include "tests/support/processes.h"

#include <gmock/gmock.h>

#include <random>

#include <unistd.h>

namespace quorvan::sys {
namespace {

using test::WaitUntil;
using testing::ElementsAre;

std::string TextOf(const ScreenImage& image)
{
    std::string text;
    for (int row = 0; row < image.size.rows; ++row) {
        for (int column = 0; column < image.size.columns; ++column) {
            const ScreenCell& cell = image.At(row, column);
            AppendAsUtf8(text, cell.text.empty() ? U' ' : cell.text.front());
        }
        text = std::string(TrimRight(text, " ")) + '\n';
    }
    return std::string(TrimRight(text));
}

class Sessions : public testing::Test {
protected:
    SessionId Start(const std::string& script)
    {
        user.home.WriteProgram("script", "#!/bin/sh\ncd\n" + script + '\n');
        return StartSession("H:\\script", "").session;
    }

    test::ScratchUser user;
};

TEST(Parameters, SplitAtBlanksOutsideQuotes)
{
    EXPECT_THAT(SplitParameters(R"(  a  "D:\" "my work"x "" it's)"),
                ElementsAre("a", "D:\\", "my workx", "", "it's"));
    EXPECT_THAT(SplitParameters(R"("open end )"), ElementsAre("open end "));
    EXPECT_THAT(SplitParameters(" "), ElementsAre());
}

TEST_F(Sessions, HaveAConsoleThatShowsReadsAndResizes)
{
    const SessionId session = Start(R"(stty -echo; printf '\033[31;7mPassword:\033[m' >/dev/tty
                                       read word </dev/tty; echo " $word"; stty size; read end)");
    const auto terminal = SessionTerminal(session);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(terminal->Image()) == "Password:"; }));
    const ScreenImage image = terminal->Image();
    EXPECT_EQ(image.size, kFirstScreenSize);
    EXPECT_EQ(image.cursorColumn, 9);
    EXPECT_EQ(image.At(0, 0).background, 0xE00000);

    terminal->Resize({30, 100});
    terminal->SendText("grüß");
    terminal->SendKey(TerminalKey::Backspace);
    terminal->SendText("n");
    terminal->SendKey(TerminalKey::Enter);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(terminal->Image()) == "Password: grün\n30 100"; }));

    EXPECT_EQ(QuerySession(session), ReturnCode::Ok);
    terminal->SendKey(TerminalKey::Enter);
    EXPECT_TRUE(WaitForSessionEnd(session, test::kPatience));
    EXPECT_EQ(QuerySession(session), ReturnCode::NoSuchSession);
}

// Also when the request reaches the screen in two pieces. The shell waits in short sleeps, since one that the
// interrupt meets while it starts a program would not know of it until that program ends.
constexpr char kWaitForInterrupt[] = "while :; do sleep 0.1; done";

TEST_F(Sessions, TheScreenInterruptsItsForegroundJobOnRequest)
{
    const std::size_t half = kInterruptRequest.size() / 2;
    user.home.Write("request", kInterruptRequest);
    user.home.Write("first", kInterruptRequest.substr(0, half));
    user.home.Write("second", kInterruptRequest.substr(half));
    for (const char* script :
         {"cat request; exec sleep 600", "cat first; sleep 0.3; cat second; exec sleep 600"}) {
        SCOPED_TRACE(script);
        EXPECT_TRUE(WaitForSessionEnd(Start(script), test::kPatience));
    }
}

// The screen is drawn as fast as it is written, so nothing need be held back. A Ctrl+S typed in the VIO window,
// where the user may have meant the shell, would stop every program that writes to the screen for good, and the
// request that interrupts them with it.
TEST_F(Sessions, ACtrlSInTheConsoleHoldsNothingBack)
{
    user.home.Write("request", kInterruptRequest);
    const SessionId session = Start(
        std::string(R"(read word </dev/tty; echo "read ${#word}" >/dev/tty; cat request; )") + kWaitForInterrupt);
    const auto terminal = SessionTerminal(session);
    terminal->SendText("\x13go");
    terminal->SendKey(TerminalKey::Enter);
    EXPECT_TRUE(WaitForSessionEnd(session, test::kPatience)) << TextOf(terminal->Image());
    EXPECT_THAT(TextOf(terminal->Image()), testing::EndsWith("read 3"));
    StopSession(session);
    std::ignore = WaitForSessionEnd(session, test::kPatience);
}

TEST_F(Sessions, StoppingLeavesNothing)
{
    const auto descriptors = test::OpenDescriptorCount();
    const SessionId session = Start(R"(set -m
        sh -c 'trap "" HUP; echo $$ >stubborn; exec sleep 60' &
        sh -c 'echo $$ >plain; exec sleep 60' &
        wait)");
    const int stubborn = test::AwaitProcessId(user.home / "stubborn");
    const int plain = test::AwaitProcessId(user.home / "plain");

    EXPECT_EQ(StopSession(session), ReturnCode::Ok);
    ASSERT_TRUE(WaitForSessionEnd(session, test::kPatience));
    EXPECT_TRUE(WaitUntil([&] { return !test::ProcessRuns(stubborn) && !test::ProcessRuns(plain); }));
    EXPECT_TRUE(std::filesystem::is_empty(user.runtime / "quorvan"));
    EXPECT_EQ(test::OpenDescriptorCount(), descriptors);
}

TEST_F(Sessions, AProgramThatCannotStartIsReported)
{
    user.home.Write("text");
    EXPECT_EQ(StartSession("H:\\missing", "").code, ReturnCode::FileNotFound);
    EXPECT_EQ(StartSession("H:\\text", "").code, ReturnCode::AccessDenied);
    EXPECT_EQ(StartDetached("H:\\missing", {}), ReturnCode::FileNotFound);
    EXPECT_EQ(StartProgram("sh", {}).code, ReturnCode::FileNotFound) << "not in the program directory";
}

TEST_F(Sessions, DetachedProgramsAndTheOpenerGetTheirArgumentsAsData)
{
    user.home.WriteProgram("xdg-open",
                           "#!/bin/sh\nprintf '%s|' \"$@\" >~/arguments; echo $$ >~/pid; exec /bin/sleep 60");
    const test::ScopedVariable path("PATH", user.home.Path());
    const auto argumentsOfRun = [&] {
        const int process = test::AwaitProcessId(user.home / "pid");
        EXPECT_EQ(getsid(process), process);
        SendSignal(process, kSignalInterrupt);
        std::filesystem::remove(user.home / "pid");
        return test::ReadFile(user.home / "arguments");
    };

    ASSERT_EQ(StartDetached("H:\\xdg-open", {"H:\\a & b", "$(größe)"_850}), ReturnCode::Ok);
    EXPECT_EQ(argumentsOfRun(), "H:\\a & b|$(größe)|");
    ASSERT_EQ(OpenDesktopObject("H:\\-x; y"), ReturnCode::Ok);
    EXPECT_EQ(argumentsOfRun(), (user.home / "-x; y|").string());
}

// The emulator runs in the process that holds the user's transcript.
TEST(Emulator, SurvivesAnyOutputAndAnySize)
{
    const std::string_view pieces[] = {"\033[",
                                       "\033[",
                                       "\033[",
                                       "\033[?",
                                       "\033]",
                                       "\033P",
                                       "\033",
                                       "\033#",
                                       "\033(",
                                       ";",
                                       ";",
                                       ";;;;;;;;;;",
                                       ":",
                                       "0",
                                       "1",
                                       "2",
                                       "5",
                                       "6",
                                       "7",
                                       "8",
                                       "38",
                                       "69",
                                       "999",
                                       "1049",
                                       "99999999999",
                                       "\r",
                                       "\n",
                                       "\t",
                                       "\b",
                                       "\a",
                                       "\033\\",
                                       "\xC2\x9B",
                                       "\xC2\x85",
                                       "\xCC\x81",
                                       "漢",
                                       "ä",
                                       "\xE2\x80\x8B",
                                       "long enough to fill a narrow row"};
    std::mt19937 random(1);
    const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
    Emulator emulator([](std::string_view) {});
    for (int round = 0; round < 20'000; ++round) {
        std::string output;
        for (int count = below(40); count > 0; --count) {
            if (below(4) == 0)
                output += static_cast<char>(below(4) == 0 ? below(256) : '@' + below(63));
            else
                output += pieces[below(std::size(pieces))];
        }
        emulator.Interpret(output);
        if (below(20) == 0) {
            emulator.Resize({kSmallestScreenSize.rows + below(12), kSmallestScreenSize.columns + below(30)});
            emulator.Image();
        }
    }
    emulator.Interpret("\030\033cstill here");
    EXPECT_EQ(TextOf(emulator.Image()).substr(0, 10), "still here");
}

TEST(Emulator, RepeatsACharacterAsItsTerminalTypePromises)
{
    Emulator emulator([](std::string_view) {});
    emulator.Interpret("a-\033[4bz");
    EXPECT_EQ(TextOf(emulator.Image()), "a-----z");
}

} // namespace
} // namespace quorvan::sys
