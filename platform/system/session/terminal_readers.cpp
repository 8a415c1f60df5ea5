#include "platform/system/input_readers.h"

#include "platform/system/host_files.h"
#include "platform/system/session/blocked_calls.h"
#include "platform/system/text.h"

#include <optional>

namespace quorvan::sys {

namespace {

// A program that opens the console by this name gets its controlling terminal, which for the processes of a
// command is the session's.
constexpr std::string_view kControllingTerminal = "/dev/tty";

// It grows each time the thread goes to sleep, so it stays the same while one read waits.
std::string SleepsOf(ProcessId process, ProcessId thread)
{
    const std::string status =
        ReadHostFile(ProcPath(process, "task/" + std::to_string(thread) + "/status")).value_or("");
    constexpr std::string_view kField = "\nvoluntary_ctxt_switches:";
    const std::size_t at = status.find(kField);
    return at == std::string::npos
               ? std::string()
               : std::string(
                     Trim(status.substr(at + kField.size(), status.find('\n', at + 1) - at - kField.size())));
}

} // namespace

TerminalReaders::TerminalReaders(ProcessId processor, std::shared_ptr<Terminal> terminal)
    : FProcessor(processor), FTerminal(std::move(terminal))
{}

TerminalReaders::~TerminalReaders() = default;

void TerminalReaders::BeginCommand() const
{
    if (FTerminal)
        FTerminal->FreshLine();
}

TerminalQuestion TerminalReaders::Ask() const
{
    if (!FTerminal)
        return {};
    const std::string device = FTerminal->DeviceName();
    const auto question = [&](TerminalWait wait, const TerminalModes& modes, ProcessId process, ProcessId thread) {
        TerminalQuestion asked{wait, modes, FTerminal->Image().LineBeforeCursor(), {}};
        if (wait == TerminalWait::Line)
            asked.asker = std::to_string(process) + '/' + std::to_string(thread) + '/' + SleepsOf(process, thread);
        return asked;
    };

    std::optional<ProcessId> hidden;
    std::vector<ProcessId> waiting{FProcessor};
    while (!waiting.empty()) {
        const ProcessId process = waiting.back();
        waiting.pop_back();
        const auto isTerminal = [&](unsigned long handle) {
            const std::string link = LinkOf(process, handle);
            return link == device || link == kControllingTerminal;
        };
        for (const ProcessId thread : Threads(process)) {
            Look failure = Look::Gone;
            const Descriptor call = OpenSyscall(process, thread, failure);
            const Sight sight = call ? ReadSyscall(call.Get()) : Sight{failure, {}};
            if (sight.look == Look::Hidden && !hidden)
                hidden = process;
            if (sight.look != Look::Blocked || !WaitsToRead(process, sight.call, isTerminal))
                continue;
            const TerminalModes modes = FTerminal->Modes();
            return question(modes.canonical ? TerminalWait::Line : TerminalWait::Screen, modes, process, thread);
        }
        std::ranges::copy(Children(process), std::back_inserter(waiting));
    }

    if (!hidden)
        return {};
    const TerminalModes modes = FTerminal->Modes();
    if (!modes.canonical)
        return question(TerminalWait::Screen, modes, *hidden, *hidden);
    if (!modes.echo)
        return question(TerminalWait::Line, modes, *hidden, *hidden);
    return {};
}

} // namespace quorvan::sys
