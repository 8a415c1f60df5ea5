// Watches, while a command runs, whether one of its programs asks on the session's terminal, and tells the window
// of each change. A question counts once it has been seen twice in a row, so that its line has reached the screen.
#pragma once

#include "platform/system/input_readers.h"
#include "platform/toolkit/threads.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace quorvan {

class tTerminalWatch final : public TThread {
public:
    // `changed` runs on this thread.
    tTerminalWatch(std::unique_ptr<sys::TerminalReaders> readers,
                   std::function<void(const sys::TerminalQuestion&)> changed);
    ~tTerminalWatch() override { Kill(); }

    // Any thread. Disarmed, it costs nothing, and it begins again from no question.
    void Arm(bool armed);

private:
    void Execute() override;
    bool AwaitArming();

    const std::unique_ptr<sys::TerminalReaders> FReaders;
    const std::function<void(const sys::TerminalQuestion&)> FChanged;
    std::mutex FMutex;
    std::condition_variable_any FArming;
    bool FArmed = false;
    unsigned FArmings = 0; // so that a disarming and arming between two looks is not missed
};

} // namespace quorvan
