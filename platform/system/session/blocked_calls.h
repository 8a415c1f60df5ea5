// What the processes of a command are blocked in, as /proc tells it of one's own descendants.
#pragma once

#include "platform/system/descriptor.h"
#include "platform/system/processes.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

// What /proc/PID/task/TID/syscall tells: nothing while the thread runs, else the call that it is blocked in.
struct BlockedCall {
    long number = -1;
    std::array<unsigned long, 6> arguments{};
};

enum class Look { Running, Blocked, Hidden, Gone };

struct Sight {
    Look look = Look::Gone;
    BlockedCall call;
};

std::string ProcPath(ProcessId process, std::string_view rest);

// "NR arg1 ... arg6 sp pc", the number in decimal and the rest in hexadecimal. Read thousands of times a second.
Sight ParseSyscall(std::string_view text);
Sight ReadSyscall(int handle);
// The file stays open, because the system writes it anew for every read from its start.
Descriptor OpenSyscall(ProcessId process, ProcessId thread, Look& failure);

std::vector<ProcessId> Threads(ProcessId process);
std::vector<ProcessId> Children(ProcessId process);
std::string LinkOf(ProcessId process, unsigned long handle);

bool IsReadCall(long number);
bool IsPollCall(long number);

// Whether the call waits to read from a descriptor of the process that `matches`: blocked in reading it, or in a
// poll, select or epoll that includes it. A process whose memory cannot be read counts as waiting.
bool WaitsToRead(ProcessId process, const BlockedCall& call,
                 const std::function<bool(unsigned long handle)>& matches);

} // namespace quorvan::sys
