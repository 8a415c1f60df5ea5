/*
 * Notes signals in two atomics and leaves all other work to the code that polls them. The
 * interrupt count lasts until ForgetInterrupts, while `signalled` is used up by each WaitForEvent.
 */
#include "platform/cmd/signals.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace quorvan::cmd {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGQUIT};
// Ignored signals stay ignored across exec, which is why RestoreSignals resets these too.
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ, SIGTSTP, SIGTTIN, SIGTTOU};

std::atomic<int> interruptCount = 0;
std::atomic<bool> signalled = false;

void OnSignal(int signal)
{
    signalled = true;
    if (signal != SIGCHLD)
        ++interruptCount;
}

void Handle(int signal, void (*handler)(int), int flags = 0)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

sigset_t NoSignals()
{
    sigset_t none;
    sigemptyset(&none);
    return none;
}

void HoldSignals()
{
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
}

void ReleaseSignals()
{
    const sigset_t none = NoSignals();
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace

void CatchSignals()
{
    for (const int signal : kInterrupts)
        Handle(signal, OnSignal);
    for (const int signal : kIgnored)
        Handle(signal, SIG_IGN);
    // Restarting keeps a child's end from breaking system calls, as an interrupt does.
    Handle(SIGCHLD, OnSignal, SA_RESTART);
    ReleaseSignals();
}

int InterruptCount()
{
    return interruptCount;
}

bool Interrupted()
{
    return interruptCount > 0;
}

void NoteInterrupt()
{
    ++interruptCount;
}

void ForgetInterrupts()
{
    interruptCount = 0;
}

void WaitForEvent(std::span<pollfd> handles)
{
    HoldSignals();
    const sigset_t none = NoSignals();
    // A signal that arrives after this test stays pending until ppoll lifts the mask, and then
    // ends the sleep at once.
    if (!signalled)
        ppoll(handles.data(), handles.size(), nullptr, &none);
    signalled = false;
    ReleaseSignals();
}

pid_t ForkHoldingSignals()
{
    HoldSignals();
    const pid_t child = fork();
    // A failed fork, -1, releases them too; only the child goes on holding.
    if (child != 0)
        ReleaseSignals();
    return child;
}

void RestoreSignals()
{
    for (const int signal : kInterrupts)
        Handle(signal, SIG_DFL);
    for (const int signal : kIgnored)
        Handle(signal, SIG_DFL);
    Handle(SIGCHLD, SIG_DFL);
    // Released last, so that a held signal meets the default action and not OnSignal.
    ReleaseSignals();
}

} // namespace quorvan::cmd
