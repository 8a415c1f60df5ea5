#include "shell/session/terminal_watch.h"

namespace quorvan {
namespace {

constexpr std::chrono::milliseconds kLookInterval{15};

} // namespace

tTerminalWatch::tTerminalWatch(std::unique_ptr<sys::TerminalReaders> readers,
                               std::function<void(const sys::TerminalQuestion&)> changed)
    : FReaders(std::move(readers)), FChanged(std::move(changed))
{}

void tTerminalWatch::Arm(bool armed)
{
    {
        const std::lock_guard lock(FMutex);
        if (armed == FArmed)
            return;
        FArmed = armed;
        FArmings += armed ? 1 : 0;
    }
    if (armed)
        FReaders->BeginCommand();
    FArming.notify_all();
}

// False when the thread is to end.
bool tTerminalWatch::AwaitArming()
{
    std::unique_lock lock(FMutex);
    return FArming.wait(lock, StopToken(), [this] { return FArmed; });
}

void tTerminalWatch::Execute()
{
    while (AwaitArming()) {
        unsigned armings = 0;
        {
            const std::lock_guard lock(FMutex);
            armings = FArmings;
        }
        sys::TerminalQuestion told;
        sys::TerminalQuestion last;
        for (;;) {
            const sys::TerminalQuestion seen = FReaders->Ask();
            {
                const std::lock_guard lock(FMutex);
                if (!FArmed || FArmings != armings)
                    break;
            }
            if (seen == last && !(seen == told)) {
                told = seen;
                FChanged(told);
            }
            last = seen;
            if (!Sleep(kLookInterval))
                return;
        }
    }
}

} // namespace quorvan
