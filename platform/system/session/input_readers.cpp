#include "platform/system/input_readers.h"

#include "platform/system/descriptor.h"
#include "platform/system/host_files.h"
#include "platform/system/ipc/streams.h"
#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

using Clock = std::chrono::steady_clock;

// While the program that read last is busy, the other processes are looked at again after so long.
constexpr std::chrono::milliseconds kSearchAgain{20};

// Descriptors that a process polls or selects beyond these are not looked at.
constexpr unsigned long kMostPolled = 4096;
constexpr int kStandardInput = 0;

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

std::string ProcPath(ProcessId process, std::string_view rest)
{
    return "/proc/" + std::to_string(process) + '/' + std::string(rest);
}

// "NR arg1 ... arg6 sp pc", the number in decimal and the rest in hexadecimal. Read thousands of times a second.
Sight ParseSyscall(std::string_view text)
{
    if (text.starts_with("running"))
        return {Look::Running, {}};
    Sight sight{Look::Blocked, {}};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    if (std::from_chars(at, end, sight.call.number).ec != std::errc())
        return {Look::Gone, {}};
    for (unsigned long& argument : sight.call.arguments) {
        at = std::find(at, end, 'x');
        if (at == end)
            break;
        at = std::from_chars(at + 1, end, argument, 16).ptr;
    }
    return sight;
}

Sight ReadSyscall(int handle)
{
    char text[256];
    const ssize_t count = pread(handle, text, sizeof text - 1, 0);
    if (count <= 0)
        return {count < 0 && (errno == EACCES || errno == EPERM) ? Look::Hidden : Look::Gone, {}};
    return ParseSyscall({text, static_cast<std::size_t>(count)});
}

// The file stays open, because the system writes it anew for every read from its start.
Descriptor OpenSyscall(ProcessId process, ProcessId thread, Look& failure)
{
    const std::string path = ProcPath(process, "task/" + std::to_string(thread) + "/syscall");
    Descriptor handle(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!handle)
        failure = errno == EACCES || errno == EPERM ? Look::Hidden : Look::Gone;
    return handle;
}

std::vector<ProcessId> Threads(ProcessId process)
{
    std::vector<ProcessId> threads;
    ForEachHostName(ProcPath(process, "task"), [&](std::string_view name) {
        if (const std::optional<int> thread = ParseInt(name))
            threads.push_back(*thread);
    });
    return threads;
}

std::vector<ProcessId> Children(ProcessId process)
{
    std::vector<ProcessId> children;
    for (const ProcessId thread : Threads(process)) {
        const std::string list =
            ReadHostFile(ProcPath(process, "task/" + std::to_string(thread) + "/children")).value_or("");
        for (const std::string& word : Split(Trim(list), ' ')) {
            if (const std::optional<int> child = ParseInt(word))
                children.push_back(*child);
        }
    }
    return children;
}

std::string LinkOf(ProcessId process, unsigned long handle)
{
    char target[64];
    const std::string path = ProcPath(process, "fd/" + std::to_string(handle));
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

bool IsReadCall(long number)
{
    return number == SYS_read || number == SYS_readv || number == SYS_pread64 || number == SYS_preadv ||
           number == SYS_preadv2;
}

bool IsPollCall(long number)
{
#ifdef SYS_poll
    if (number == SYS_poll)
        return true;
#endif
    return number == SYS_ppoll;
}

bool IsSelectCall(long number)
{
#ifdef SYS_select
    if (number == SYS_select)
        return true;
#endif
    return number == SYS_pselect6;
}

bool IsEpollCall(long number)
{
#ifdef SYS_epoll_wait
    if (number == SYS_epoll_wait)
        return true;
#endif
#ifdef SYS_epoll_pwait2
    if (number == SYS_epoll_pwait2)
        return true;
#endif
    return number == SYS_epoll_pwait;
}

// False when the memory cannot be read.
bool ReadMemory(ProcessId process, unsigned long address, void* into, std::size_t size)
{
    const iovec local{into, size};
    const iovec remote{reinterpret_cast<void*>(address), size}; // NOLINT(performance-no-int-to-ptr)
    return process_vm_readv(process, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

} // namespace

struct InputReaders::Cache {
    // The pipes that the processor holds, one of them the input that it relays, each with an end of our own. By
    // that end the pipe shows whether all that was relayed has been read.
    std::map<std::string, Descriptor> relays;
    Descriptor processorCall;
    // The thread that was found reading last, which mostly is the one that reads next time too.
    Descriptor readerCall;
    BlockedCall readerWaits;
    Clock::time_point lastSearch;

    bool IsRelay(ProcessId process, unsigned long handle) const
    {
        return relays.contains(LinkOf(process, handle));
    }

    bool RelaysRead() const
    {
        return std::ranges::all_of(relays, [](const auto& relay) { return UnreadBytes(relay.second.Get()) == 0; });
    }

    // The relay is the pipe of which the processor holds both ends, since it takes back what is left unread.
    void FindRelays(ProcessId processor)
    {
        std::map<std::string, int> modes; // a bit for reading, one for writing
        std::map<std::string, std::string> paths;
        ForEachHostName(ProcPath(processor, "fd"), [&](std::string_view name) {
            const std::string path = ProcPath(processor, "fd/" + std::string(name));
            char target[64];
            const ssize_t length = readlink(path.c_str(), target, sizeof target);
            const std::string link(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
            if (!link.starts_with("pipe:"))
                return;
            if (relays.contains(link)) {
                modes[link] = kBothEnds;
                return;
            }
            modes[link] |= AccessBit(ProcPath(processor, "fdinfo/" + std::string(name)));
            paths.emplace(link, path);
        });
        std::map<std::string, Descriptor> found;
        for (const auto& [link, mode] : modes) {
            if (mode != kBothEnds)
                continue;
            const auto known = relays.find(link);
            found.emplace(link, known != relays.end()
                                    ? std::move(known->second)
                                    : Descriptor(open(paths[link].c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)));
        }
        relays = std::move(found);
    }

    static constexpr int kBothEnds = 3;

    static int AccessBit(const std::string& infoPath)
    {
        const std::string info = ReadHostFile(infoPath).value_or("");
        const std::size_t at = info.find("flags:");
        if (at == std::string::npos)
            return 0;
        const unsigned long flags = std::strtoul(info.c_str() + at + 6, nullptr, 8);
        const unsigned long access = flags & O_ACCMODE;
        return access == O_RDONLY ? 1 : access == O_WRONLY ? 2 : kBothEnds;
    }

    // Whether the call waits for a relay, or the process hides what it waits for.
    bool WaitsForRelay(ProcessId process, const BlockedCall& call) const
    {
        const auto& [first, second, third, fourth, fifth, sixth] = call.arguments;
        if (IsReadCall(call.number))
            return IsRelay(process, first);
        if (IsPollCall(call.number))
            return PollsRelay(process, first, std::min(second, kMostPolled));
        if (IsSelectCall(call.number))
            return SelectsRelay(process, std::min(first, kMostPolled), second);
        if (IsEpollCall(call.number))
            return EpollWatchesRelay(process, first);
        return false;
    }

    bool PollsRelay(ProcessId process, unsigned long address, unsigned long count) const
    {
        std::vector<pollfd> polled(count);
        if (!ReadMemory(process, address, polled.data(), polled.size() * sizeof(pollfd)))
            return errno == EPERM;
        return std::ranges::any_of(polled, [&](const pollfd& entry) {
            return entry.fd >= 0 && (entry.events & (POLLIN | POLLRDNORM)) != 0 &&
                   IsRelay(process, static_cast<unsigned long>(entry.fd));
        });
    }

    bool SelectsRelay(ProcessId process, unsigned long count, unsigned long address) const
    {
        constexpr unsigned long kBitsPerWord = 8 * sizeof(unsigned long);
        if (address == 0 || count == 0)
            return false;
        std::vector<unsigned long> set((count + kBitsPerWord - 1) / kBitsPerWord);
        if (!ReadMemory(process, address, set.data(), set.size() * sizeof(unsigned long)))
            return errno == EPERM;
        for (unsigned long handle = 0; handle < count; ++handle) {
            if ((set[handle / kBitsPerWord] >> (handle % kBitsPerWord) & 1) != 0 && IsRelay(process, handle))
                return true;
        }
        return false;
    }

    // The system lists what an epoll descriptor watches, with the inode of each file.
    bool EpollWatchesRelay(ProcessId process, unsigned long handle) const
    {
        const std::string info = ReadHostFile(ProcPath(process, "fdinfo/" + std::to_string(handle))).value_or("");
        for (const std::string& line : Split(info, '\n')) {
            if (!line.starts_with("tfd:"))
                continue;
            unsigned long events = 0;
            unsigned long inode = 0;
            if (const std::size_t at = line.find("events:"); at != std::string::npos)
                events = std::stoul(line.substr(at + 7), nullptr, 16);
            if (const std::size_t at = line.find("ino:"); at != std::string::npos)
                inode = std::stoul(line.substr(at + 4), nullptr, 16);
            if ((events & EPOLLIN) != 0 && relays.contains("pipe:[" + std::to_string(inode) + ']'))
                return true;
        }
        return false;
    }
};

InputReaders::InputReaders(ProcessId processor) : FProcessor(processor), FCache(std::make_unique<Cache>()) {}

InputReaders::~InputReaders() = default;

bool InputReaders::CommandWaits()
{
    Cache& cache = *FCache;
    if (!cache.processorCall) {
        Look failure = Look::Gone;
        cache.processorCall = OpenSyscall(FProcessor, FProcessor, failure);
        if (!cache.processorCall)
            return failure == Look::Hidden;
    }

    // The processor polls while it relays or waits for a command, and blocks in a read only for an answer.
    // Anywhere else it may hold a line that it has taken and not yet passed on.
    const Sight processor = ReadSyscall(cache.processorCall.Get());
    if (processor.look != Look::Blocked)
        return processor.look == Look::Hidden;
    if (IsReadCall(processor.call.number) && processor.call.arguments[0] == kStandardInput)
        return true;
    if (!IsPollCall(processor.call.number))
        return false;

    if (!cache.RelaysRead())
        return false;
    if (cache.readerCall) {
        const Sight reader = ReadSyscall(cache.readerCall.Get());
        if (reader.look == Look::Blocked && reader.call.number == cache.readerWaits.number &&
            reader.call.arguments[0] == cache.readerWaits.arguments[0])
            return true;
        // Busy with what it has read, it mostly comes back for more; the others are looked at now and then.
        if (reader.look == Look::Running && Clock::now() - cache.lastSearch < kSearchAgain)
            return false;
        cache.readerCall.Close();
    }
    cache.lastSearch = Clock::now();

    cache.FindRelays(FProcessor);
    if (cache.relays.empty() || !cache.RelaysRead())
        return false;

    std::vector<ProcessId> waiting = Children(FProcessor);
    while (!waiting.empty()) {
        const ProcessId process = waiting.back();
        waiting.pop_back();
        for (const ProcessId thread : Threads(process)) {
            Look failure = Look::Gone;
            Descriptor call = OpenSyscall(process, thread, failure);
            if (!call) {
                if (failure == Look::Hidden)
                    return true;
                continue;
            }
            const Sight sight = ReadSyscall(call.Get());
            if (sight.look == Look::Hidden)
                return true;
            if (sight.look == Look::Blocked && cache.WaitsForRelay(process, sight.call)) {
                if (IsReadCall(sight.call.number)) {
                    cache.readerCall = std::move(call);
                    cache.readerWaits = sight.call;
                }
                return true;
            }
        }
        std::ranges::copy(Children(process), std::back_inserter(waiting));
    }
    return false;
}

} // namespace quorvan::sys
