// The child processes of one command or pipeline.
#pragma once

#include "platform/cmd/command_input.h"
#include "platform/cmd/console.h"

#include <chrono>

namespace quorvan::cmd {

// Runs in a child, whose standard handles are its streams. The result is the child's exit code.
using ChildBody = std::function<int()>;

class Job {
public:
    // The processor passes its input. Its jobs are process groups in the terminal's foreground, and get that input
    // relayed. A child of the processor passes none: what it starts stays in the job that it belongs to.
    Job(const Streams& streams, CommandInput* input);

    // Runs the stages side by side, each one's output piped into the next. Returns the status of the last.
    int Run(std::span<const ChildBody> stages);

private:
    sys::Status StartAll(std::span<const ChildBody> stages);
    sys::Status Start(const ChildBody& body, const Streams& streams);
    void WaitForAll();
    bool Reap(pid_t child);
    void ForwardInterrupts();
    void NoteDeath(int signal);

    Streams FStreams;
    CommandInput* FInput;
    std::optional<ForegroundLoan> FForeground; // only the processor's own jobs have one
    std::optional<InputRelay> FRelay;

    pid_t FGroup = 0;
    pid_t FLast = 0;
    std::vector<pid_t> FRunning;
    int FStatus = kFailure;

    int FInterruptsSeen = 0;
    int FInterruptsInARow = 0;
    std::chrono::steady_clock::time_point FLastInterrupt;
};

// Runs `body` in a session of its own, and does not wait. It keeps only those streams that are files.
sys::Status Detach(const ChildBody& body, Streams streams);

} // namespace quorvan::cmd
