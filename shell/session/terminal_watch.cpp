#include "shell/session/terminal_watch.h"

namespace quorvan {
namespace {

// A question comes soon after the command starts, or after a long while: the later looks may come less often, as
// each walks every process of the command.
constexpr std::chrono::milliseconds kLookInterval{15};
constexpr std::chrono::milliseconds kLaterLookInterval{50};
constexpr int kEarlyLooks = 40;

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
        for (int looks = 1;; ++looks) {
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
            // While a question stands, its end is looked for as quickly as it was found.
            if (seen.wait != sys::TerminalWait::Nothing)
                looks = 0;
            last = seen;
            if (!Sleep(looks < kEarlyLooks ? kLookInterval : kLaterLookInterval))
                return;
        }
    }
}

} // namespace quorvan
