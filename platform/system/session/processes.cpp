#include "platform/system/processes.h"

#include "platform/system/drives.h"
#include "platform/system/session/spawn.h"
#include "platform/system/text.h"

#include <csignal>
#include <utility>

#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvan::sys {

void RunAtFixedAddresses(char** arguments)
{
    constexpr unsigned long kQuery = 0xFFFFFFFF;
    const int current = personality(kQuery);
    if (current < 0 || (current & ADDR_NO_RANDOMIZE) ||
        personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE) < 0)
        return;
    execv("/proc/self/exe", arguments);
    personality(static_cast<unsigned long>(current));
}

std::vector<std::string> SplitParameters(std::string_view parameters)
{
    std::vector<std::string> items;
    bool inItem = false;
    bool inQuotes = false;
    for (const char c : parameters) {
        if (IsBlank(c) && !inQuotes) {
            inItem = false;
            continue;
        }
        if (!std::exchange(inItem, true))
            items.emplace_back();
        if (c == '"')
            inQuotes = !inQuotes;
        else
            items.back() += c;
    }
    return items;
}

StartedProgram StartProgram(std::string_view program, const std::vector<std::string>& arguments)
{
    const auto command = HostCommand(program, arguments);
    const Result<ProcessId> child = command ? Spawn({*command, {}, {}}) : command.Error();
    return {ReturnCodeOf(child.Error()), child.value_or(0)};
}

ReturnCode StartDetached(std::string_view program, const std::vector<std::string>& arguments)
{
    const auto command = HostCommand(program, arguments);
    return ReturnCodeOf(command ? SpawnDetached(*command) : command.Error());
}

ReturnCode OpenDesktopObject(std::string_view name, std::function<void(int exitCode)> failed)
{
    return OpenDesktopObject(FullText(name), std::move(failed));
}

ReturnCode OpenDesktopObject(const FullText& name, std::function<void(int exitCode)> failed)
{
    // A host path is absolute, so the opener can take it neither for an option nor for a URL.
    const Result<std::string> path = ToHostPath(name);
    if (!path)
        return ReturnCodeOf(path.Error());
    const auto ended = [failed = std::move(failed)](const ProgramEnd& end) {
        const bool ownFailure = end.exitCode == kOpenerFoundNoProgram || end.exitCode == kOpenerFailed;
        if (failed && end.terminationSignal == 0 && ownFailure)
            failed(end.exitCode);
    };
    return ReturnCodeOf(SpawnDetached({std::string(kDesktopOpener), *path}, ended));
}

ReturnCode SendSignal(ProcessId process, unsigned signal)
{
    if (signal != kSignalInterrupt && signal != kSignalBreak)
        return ReturnCode::InvalidSignal;
    // To kill(), anything less names a whole group of processes.
    if (process <= 0)
        return ReturnCode::NoSuchProcess;
    return ReturnCodeOf(Status::OfCall(kill(process, SIGINT)));
}

ProgramEnd WaitChild(ProcessId process)
{
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOWAIT) != 0) {
        if (errno != EINTR)
            return {.code = ReturnCodeOf(Status::FromErrno())};
    }
    if (info.si_code == CLD_EXITED)
        return {.exitCode = info.si_status};
    return {.terminationSignal = info.si_status};
}

void ReleaseChild(ProcessId process)
{
    waitpid(process, nullptr, WNOHANG);
}

} // namespace quorvan::sys
