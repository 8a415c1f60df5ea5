// Who waits for what the processor relays, asked of processes that really wait, sleep or compute.
#include "platform/system/host_files.h"
#include "platform/system/input_readers.h"
#include "platform/system/text.h"
#include "tests/platform/cmd/processor_fixture.h"
#include "tests/support/waiting.h"

#include <csignal>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace quorvan::cmd {
namespace {

enum class Blocked { Running, Read, Poll, Select, Epoll, Sleep, Other };

Blocked Family(long call)
{
    switch (call) {
    case -1: return Blocked::Running;
    case SYS_read: return Blocked::Read;
#ifdef SYS_poll
    case SYS_poll:
#endif
    case SYS_ppoll: return Blocked::Poll;
#ifdef SYS_select
    case SYS_select:
#endif
    case SYS_pselect6: return Blocked::Select;
#ifdef SYS_epoll_wait
    case SYS_epoll_wait:
#endif
    case SYS_epoll_pwait: return Blocked::Epoll;
    case SYS_nanosleep:
    case SYS_clock_nanosleep: return Blocked::Sleep;
    default: return Blocked::Other;
    }
}

// What the processes below `process` are blocked in.
std::vector<Blocked> BlockedBelow(pid_t process)
{
    std::vector<Blocked> calls;
    const std::string children =
        sys::ReadHostFile("/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/children")
            .value_or("");
    for (const std::string& word : sys::Split(sys::Trim(children), ' ')) {
        const std::optional<int> child = sys::ParseInt(word);
        if (!child)
            continue;
        const std::string call = sys::ReadHostFile("/proc/" + word + "/syscall").value_or("running");
        calls.push_back(
            Family(call.starts_with("running") ? -1 : sys::ParseInt(sys::Split(call, ' ')[0]).value_or(-1)));
        std::ranges::copy(BlockedBelow(*child), std::back_inserter(calls));
    }
    return calls;
}

bool AllBlockedIn(pid_t process, std::vector<Blocked> expected)
{
    std::vector<Blocked> calls = BlockedBelow(process);
    std::ranges::sort(calls);
    std::ranges::sort(expected);
    return calls == expected;
}

constexpr char kPollStandardInput[] =
    R"py(python3 -c "import select; p = select.poll(); p.register(0, select.POLLIN); print('ready', flush=True); p.poll()")py";
constexpr char kSelectStandardInput[] =
    R"py(python3 -c "import select, sys; print('ready', flush=True); select.select([sys.stdin], [], [])")py";
constexpr char kEpollStandardInput[] =
    R"py(python3 -c "import select; e = select.epoll(); e.register(0, select.EPOLLIN); print('ready', flush=True); e.poll()")py";
constexpr char kPollAnotherPipe[] =
    R"py(python3 -c "import os, select; r, w = os.pipe(); p = select.poll(); p.register(r, select.POLLIN); print('ready', flush=True); p.poll()")py";

TEST_F(CommandProcessor, ToldWhoWaitsForTheInputThatItRelays)
{
    struct Case {
        const char* command;
        std::vector<Blocked> blocked; // what its processes wait in once it has started
        bool waits;
    };
    const Case kCases[] = {
        {"sh -c 'echo ready; read a'", {Blocked::Read}, true},
        {kPollStandardInput, {Blocked::Poll}, true},
        {kSelectStandardInput, {Blocked::Select}, true},
        {kEpollStandardInput, {Blocked::Epoll}, true},
        {kPollAnotherPipe, {Blocked::Poll}, false},
        {"sh -c 'echo ready; exec sleep 30'", {Blocked::Sleep}, false},
        {"sh -c 'echo ready; while :; do :; done'", {Blocked::Running}, false},
        {"sh -c 'echo ready; exec sleep 30' | cat", {Blocked::Read, Blocked::Sleep}, false},
    };
    sys::InputReaders readers(Process());
    for (const auto& [command, blocked, waits] : kCases) {
        SCOPED_TRACE(command);
        Send(std::string(command) + "\r\n");
        AwaitOutput("ready\n");
        ASSERT_TRUE(test::WaitUntil([&] { return AllBlockedIn(Process(), blocked); }));
        EXPECT_EQ(readers.CommandWaits(), waits);
        if (waits) {
            Send("\r\n");
        } else {
            Interrupt();
        }
        AwaitPrompt();
        EXPECT_FALSE(readers.CommandWaits()) << "at the prompt";
    }

    home.Write("file");
    Send("del *\r\n");
    AwaitOutput("(Y/N)? ");
    EXPECT_TRUE(test::WaitUntil([&] { return readers.CommandWaits(); })) << "the processor's own question";
    Send("n\r\n");
    AwaitPrompt();
}

// A line may go straight to a program that waits in a read of the relay, one line for each time it is seen so, and
// what the processor passes on afterwards, such as the end of input, still reaches it.
TEST_F(CommandProcessor, GivesALineStraightToAProgramThatWaitsInARead)
{
    sys::InputReaders readers(Process());
    Send("sort\r\n");
    EXPECT_FALSE(readers.GiveToReader("early\n")) << "before anybody was seen to wait";
    for (const char* line : {"pear\n", "apple\n"}) {
        ASSERT_TRUE(test::WaitUntil([&] { return readers.CommandWaits(); }));
        EXPECT_TRUE(readers.GiveToReader(line));
        EXPECT_FALSE(readers.GiveToReader("again\n")) << "a second line for the same read";
    }
    ASSERT_TRUE(test::WaitUntil([&] { return readers.CommandWaits(); }));
    readers.ProcessorGetsInput();
    Send("\x1A");
    AwaitOutput("apple\npear\n");
    AwaitPrompt();

    readers.ProcessorGetsInput();
    Send(std::string(kPollStandardInput) + "\r\n");
    AwaitOutput("ready\n");
    ASSERT_TRUE(test::WaitUntil([&] { return readers.CommandWaits(); }));
    EXPECT_FALSE(readers.GiveToReader("polled\n")) << "a program that polls gets its line from the processor";
    Send("\r\n");
    AwaitPrompt();
}

// The relay is only passed on from a processor that has come back to its wait; one that is held up elsewhere may
// still have a line in hand, and the next would then join it in the pipe.
TEST(InputReaders, AProcessorThatIsHeldUpElsewhereIsNotReady)
{
    constexpr char kProcessor[] = "import os, select, subprocess, sys, time\n"
                                  "r, w = os.pipe()\n"
                                  "subprocess.Popen(['sh', '-c', 'read a'], stdin=r)\n"
                                  "select.poll().poll() if sys.argv[1] == 'poll' else time.sleep(60)\n";
    for (const auto& [way, blocked, waits] :
         {std::tuple("poll", Blocked::Poll, true), std::tuple("sleep", Blocked::Sleep, false)}) {
        SCOPED_TRACE(way);
        const char* const arguments[] = {"python3", "-c", kProcessor, way, nullptr};
        pid_t processor = 0;
        ASSERT_EQ(posix_spawnp(&processor, "python3", nullptr, nullptr, const_cast<char**>(arguments), environ),
                  0);
        const std::string ownCall = "/proc/" + std::to_string(processor) + "/syscall";
        ASSERT_TRUE(test::WaitUntil([&] {
            const std::string call = sys::ReadHostFile(ownCall).value_or("running");
            return AllBlockedIn(processor, {Blocked::Read}) && !call.starts_with("running") &&
                   Family(sys::ParseInt(sys::Split(call, ' ')[0]).value_or(-1)) == blocked;
        }));
        sys::InputReaders readers(processor);
        EXPECT_EQ(readers.CommandWaits(), waits);
        kill(processor, SIGKILL);
        waitpid(processor, nullptr, 0);
    }
}

} // namespace
} // namespace quorvan::cmd
