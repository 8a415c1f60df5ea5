// Threads, and handing work to the window thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace quorvan {

bool OnWindowThread();

// Runs `work` on the window thread later, in order with posted messages. Any thread may call it.
void PostToWindowThread(std::function<void()> work);

// A thread is made suspended and stops cooperatively: every call of it that blocks takes its StopToken.
// A derived class calls Kill in its destructor, before its own fields go.
class TThread {
public:
    TThread() = default;
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();     // only the first call acts
    void Terminate(); // asks it to end, and wakes Synchronize, Sleep, a message box and whatever has the token
    void Kill();      // Terminate, and wait for the end
    bool Terminated() const { return FStop.stop_requested(); }
    std::stop_token StopToken() const { return FStop.get_token(); }

    // True when Execute has returned or was never started. Nothing is dispatched while waiting.
    bool Finished() const { return WaitFor({}); }
    bool WaitFor(std::chrono::milliseconds patience) const;

    // Runs `work` on the window thread and waits for it. False when Terminate came first; then it never runs.
    // The work must not kill the thread that waits for it.
    bool Synchronize(const std::function<void()>& work);

    // False when Terminate has cut it short.
    bool Sleep(std::chrono::milliseconds time) const;

    // That of the calling thread; one that never stops when it is no TThread.
    static std::stop_token CurrentStopToken();

protected:
    virtual void Execute() = 0;

private:
    std::stop_source FStop;
    std::thread FThread;
    mutable std::mutex FMutex;
    mutable std::condition_variable_any FChanged;
    bool FStarted = false;
    bool FRunning = false;
};

} // namespace quorvan
