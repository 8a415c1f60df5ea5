#include "platform/cmd/job.h"

#include "platform/cmd/signals.h"
#include "platform/system/host_files.h"
#include "platform/system/vio.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace quorvan::cmd {

namespace {

// A program may catch an interrupt and go on, as an interpreter does. A user who insists gets rid of it.
constexpr int kInterruptsThatKill = 3;
constexpr std::chrono::seconds kLongestPauseInARow{5};

[[noreturn]] void BecomeChild(const ChildBody& body, const Streams& streams)
{
    streams.Adopt();
    RestoreSignals();
    _exit(body());
}

// As sudo does.
bool RunsAsAnotherUser(pid_t process)
{
    return kill(process, 0) < 0 && errno == EPERM;
}

bool IsRegularFile(int handle)
{
    struct stat status {};
    return fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

Job::Job(const Streams& streams, CommandInput* input) : FStreams(streams), FInput(input)
{
    if (input)
        FForeground.emplace();
}

int Job::Run(std::span<const ChildBody> stages)
{
    const sys::Status started = StartAll(stages);
    if (!started && FGroup != 0)
        kill(-FGroup, SIGKILL);
    WaitForAll();
    FStreams.MakeBlocking();
    return started ? FStatus : FStreams.Report("The command cannot be started", started.Text());
}

sys::Status Job::StartAll(std::span<const ChildBody> stages)
{
    Streams streams = FStreams;
    if (FInput && streams.In() == STDIN_FILENO && !FInput->IsTerminal()) {
        sys::Result<Pipe> pipe = MakePipe();
        if (!pipe)
            return pipe.Error();
        streams.handles[STDIN_FILENO] = FRelay.emplace(*FInput, std::move(*pipe)).ProgramHandle();
    }

    sys::Descriptor fromPrevious;
    for (const ChildBody& stage : stages.first(stages.size() - 1)) {
        sys::Result<Pipe> pipe = MakePipe();
        if (!pipe)
            return pipe.Error();
        if (const sys::Status started = Start(stage, {{streams.In(), pipe->writing.Get(), streams.Error()}});
            !started)
            return started;
        fromPrevious = std::move(pipe->reading);
        streams.handles[STDIN_FILENO] = fromPrevious.Get();
    }
    return Start(stages.back(), streams);
}

sys::Status Job::Start(const ChildBody& body, const Streams& streams)
{
    const pid_t child = ForkHoldingSignals();
    if (child < 0)
        return sys::Status::FromErrno();

    // Parent and child both do this, because either may run first.
    if (FForeground) {
        FGroup = FGroup != 0 ? FGroup : child;
        setpgid(child, FGroup);
    }
    if (child == 0) {
        if (FForeground)
            FForeground->GiveToOwnGroup();
        BecomeChild(body, streams);
    }
    FRunning.push_back(child);
    FLast = child;
    return {};
}

void Job::WaitForAll()
{
    for (;;) {
        ForwardInterrupts();
        std::erase_if(FRunning, [this](pid_t child) { return Reap(child); });
        if (FRunning.empty())
            return;
        if (FRelay) {
            // Whoever types for a program does not want to be rid of it.
            if (FRelay->PassOnAndWait())
                FInterruptsInARow = 0;
        } else if (FForeground) {
            WaitForEvent({});
        }
    }
}

// Whether the child is gone.
bool Job::Reap(pid_t child)
{
    int status = 0;
    const pid_t changed = waitpid(child, &status, FForeground ? WNOHANG | WUNTRACED : 0);
    if (changed <= 0)
        return changed < 0 && errno != EINTR;

    if (WIFSTOPPED(status)) {
        // There is no command that would bring back a job suspended with Ctrl-Z. Some programs give the terminal
        // back on Ctrl-Z and then stop themselves with SIGSTOP, as top does.
        if (WSTOPSIG(status) == SIGTSTP || WSTOPSIG(status) == SIGSTOP)
            kill(-FGroup, SIGCONT);
        return false;
    }
    if (WIFSIGNALED(status))
        NoteDeath(WTERMSIG(status));
    if (child == FLast)
        FStatus = WIFSIGNALED(status) ? kEndedBySignal + WTERMSIG(status) : WEXITSTATUS(status);
    return true;
}

void Job::NoteDeath(int signal)
{
    if (signal == SIGPIPE)
        return;
    if (FForeground)
        FForeground->RestoreModes();
    if (signal != SIGINT) {
        FStreams.Report("The program was ended", strsignal(signal));
    } else if (!Interrupted()) {
        // Ctrl-C on the text screen goes straight to the job.
        NoteInterrupt();
        FInterruptsSeen = InterruptCount();
    }
}

void Job::ForwardInterrupts()
{
    const int count = InterruptCount();
    if (FGroup == 0 || count == FInterruptsSeen)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - std::exchange(FLastInterrupt, now) > kLongestPauseInARow)
        FInterruptsInARow = 0;
    FInterruptsInARow += count - std::exchange(FInterruptsSeen, count);
    if (FInterruptsInARow >= kInterruptsThatKill)
        kill(-FGroup, SIGKILL);
    if (std::ranges::any_of(FRunning, RunsAsAnotherUser))
        sys::InterruptForegroundJob();
    else
        kill(-FGroup, SIGINT);
    kill(-FGroup, SIGCONT);
}

sys::Status Detach(const ChildBody& body, Streams streams)
{
    const sys::Result<sys::Descriptor> nothing = sys::OpenHostFile(sys::kNullDevice, O_RDWR);
    if (!nothing)
        return nothing.Error();
    for (int& handle : streams.handles) {
        if (handle <= STDERR_FILENO || !IsRegularFile(handle))
            handle = nothing->Get();
    }

    // By way of a child that ends at once, so that nobody has to wait for the program.
    const pid_t child = ForkHoldingSignals();
    if (child < 0)
        return sys::Status::FromErrno();
    if (child == 0) {
        setsid();
        const pid_t program = fork();
        if (program == 0)
            BecomeChild(body, streams);
        _exit(program < 0 ? errno : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return sys::Status(WEXITSTATUS(status));
}

} // namespace quorvan::cmd
