#include "platform/system/session/session_members.h"

#include "platform/system/host_files.h"
#include "platform/system/host_listing.h"
#include "platform/system/text.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <unistd.h>

namespace quorvan::sys {

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeToCleanUp = 250ms;
constexpr auto kTimeToDie = 250ms;
constexpr auto kLookAgain = 2ms;
constexpr int kOnlyLook = 0;

bool HasEnded(ProcessId process)
{
    const std::string status = ReadHostFile("/proc/" + std::to_string(process) + "/stat").value_or("");
    // The state follows the program's name, which is in parentheses and may contain them.
    const std::size_t nameEnd = status.rfind(')');
    return nameEnd == std::string::npos || std::string_view(status).substr(nameEnd).starts_with(") Z");
}

// Whether the signal reached anyone. It does not reach what runs as another user.
bool SignalMembers(ProcessId leader, int signal)
{
    bool reached = false;
    ForEachHostName("/proc", [&](std::string_view name) {
        const std::optional<ProcessId> process = ParseInt(name);
        if (process && *process != leader && getsid(*process) == leader && kill(*process, signal) == 0)
            reached |= !HasEnded(*process);
    });
    return reached;
}

// Over and over, since a member may start another while it is being looked for.
bool SignalUntilNoneIsLeft(ProcessId leader, int signal, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (SignalMembers(leader, signal)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kLookAgain);
    }
    return true;
}

} // namespace

void EndSessionMembers(ProcessId leader)
{
    SignalMembers(leader, SIGHUP);
    SignalMembers(leader, SIGCONT);
    if (!SignalUntilNoneIsLeft(leader, kOnlyLook, kTimeToCleanUp))
        SignalUntilNoneIsLeft(leader, SIGKILL, kTimeToDie);
}

} // namespace quorvan::sys
