/*
 * Runs Execute once on its own thread and lets others stop it, wait for it or sleep under its
 * token. FMutex guards the two flags, and FChanged announces the end.
 */
#include "platform/toolkit/threads.h"

#include "platform/toolkit/internal/message_loop.h"

namespace quorvan {
namespace {

thread_local const TThread* currentThread = nullptr;

} // namespace

TThread::~TThread()
{
    Kill();
}

void TThread::Start()
{
    const std::lock_guard lock(FMutex);
    if (FStarted)
        return;
    // Set before the thread exists, so that WaitFor cannot take a thread just started for a
    // finished one.
    FStarted = FRunning = true;
    FThread = std::thread([this] {
        currentThread = this;
        Execute();
        const std::lock_guard ending(FMutex);
        FRunning = false;
        FChanged.notify_all();
    });
}

void TThread::Terminate()
{
    FStop.request_stop();
}

void TThread::Kill()
{
    Terminate();
    if (FThread.joinable())
        FThread.join();
}

bool TThread::WaitFor(std::chrono::milliseconds patience) const
{
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, patience, [this] { return !FRunning; });
}

bool TThread::Synchronize(const std::function<void()>& work)
{
    if (!OnWindowThread())
        return AwaitWindowThread(std::cref(work), StopToken(), TGiveUp::BeforeItStarts);
    work();
    return true;
}

bool TThread::Sleep(std::chrono::milliseconds time) const
{
    std::unique_lock lock(FMutex);
    // The predicate is never true, so only the time or a stop request ends the wait.
    FChanged.wait_for(lock, StopToken(), time, [] { return false; });
    return !Terminated();
}

std::stop_token TThread::CurrentStopToken()
{
    return currentThread ? currentThread->StopToken() : std::stop_token();
}

} // namespace quorvan
