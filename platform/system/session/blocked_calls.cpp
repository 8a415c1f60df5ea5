/*
 * Finds out from /proc which system call a thread is blocked in, and whether that call waits for
 * input. Threads and Children give the ids, OpenSyscall opens a thread's file, and ReadSyscall
 * reads it again and again and has ParseSyscall take it apart. WaitsToRead then interprets the raw
 * arguments, for which it may have to look into the other process's memory or its fdinfo. Nothing
 * is kept between calls, and the watched process may run on or end at any moment, so each answer
 * is a snapshot.
 */
#include "platform/system/session/blocked_calls.h"

#include "platform/system/host_files.h"
#include "platform/system/host_listing.h"
#include "platform/system/text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

// Descriptors that a process polls or selects beyond these are not looked at.
constexpr unsigned long kMostPolled = 4096;

// Some architectures lack the older calls, such as select, and do not define their numbers, hence
// the tests here and below.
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
    // The system may copy only a part, for instance when the range runs into an unmapped page, so
    // anything short of the full size counts as failure.
    const iovec local{into, size};
    const iovec remote{reinterpret_cast<void*>(address), size}; // NOLINT(performance-no-int-to-ptr)
    return process_vm_readv(process, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

bool PollsFor(ProcessId process, unsigned long address, unsigned long count,
              const std::function<bool(unsigned long)>& matches)
{
    std::vector<pollfd> polled(count);
    // Memory that the system refuses to show (EPERM) counts as waiting, whereas a process that has
    // ended (ESRCH) does not.
    if (!ReadMemory(process, address, polled.data(), polled.size() * sizeof(pollfd)))
        return errno == EPERM;
    // As in poll itself, an entry with a negative descriptor is ignored. One that waits only to
    // write does not count either.
    return std::ranges::any_of(polled, [&](const pollfd& entry) {
        return entry.fd >= 0 && (entry.events & (POLLIN | POLLRDNORM)) != 0 &&
               matches(static_cast<unsigned long>(entry.fd));
    });
}

bool SelectsFor(unsigned long count, ProcessId process, unsigned long address,
                const std::function<bool(unsigned long)>& matches)
{
    constexpr unsigned long kBitsPerWord = 8 * sizeof(unsigned long);
    if (address == 0 || count == 0)
        return false;
    // Rounded up to whole words, as the set is laid out: with 64 bits to a word, 65 descriptors
    // take (65 + 63) / 64 = 2 words. Descriptor 70 is then bit 6 of word 1.
    std::vector<unsigned long> set((count + kBitsPerWord - 1) / kBitsPerWord);
    if (!ReadMemory(process, address, set.data(), set.size() * sizeof(unsigned long)))
        return errno == EPERM;
    for (unsigned long handle = 0; handle < count; ++handle) {
        if ((set[handle / kBitsPerWord] >> (handle % kBitsPerWord) & 1) != 0 && matches(handle))
            return true;
    }
    return false;
}

// The system lists what an epoll descriptor watches, each by the descriptor it was added with.
bool EpollWatchesFor(ProcessId process, unsigned long handle, const std::function<bool(unsigned long)>& matches)
{
    // If the file cannot be read, the text is empty and the answer is false, unlike refused memory
    // in a poll or select.
    const std::string info = ReadHostFile(ProcPath(process, "fdinfo/" + std::to_string(handle))).value_or("");
    for (const std::string& line : Split(info, '\n')) {
        if (!line.starts_with("tfd:"))
            continue;
        unsigned long watched = 0;
        unsigned long events = 0;
        std::from_chars(line.data() + line.find_first_not_of(' ', 4), line.data() + line.size(), watched);
        // The mask is hexadecimal and follows the 7 characters of "events:". From "tfd: 5 events:
        // 19", descriptor 5 has the mask 0x19, which includes EPOLLIN (1).
        if (const std::size_t at = line.find("events:"); at != std::string::npos)
            events = std::stoul(line.substr(at + 7), nullptr, 16);
        if ((events & EPOLLIN) != 0 && matches(watched))
            return true;
    }
    return false;
}

} // namespace

std::string ProcPath(ProcessId process, std::string_view rest)
{
    return "/proc/" + std::to_string(process) + '/' + std::string(rest);
}

// For "0 0x3 0x7f10 ..." the number is 0 and the first two arguments are 3 and 0x7f10. A number of
// -1 stays Blocked but is none of the calls that WaitsToRead knows. Text without a number, such as
// an empty one, gives Gone.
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
        // Each argument is found by the x of its 0x, and those that the text lacks stay 0.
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
    // Reading at offset 0 leaves the file position alone, so one handle serves for every look at
    // the thread.
    const ssize_t count = pread(handle, text, sizeof text - 1, 0);
    if (count <= 0)
        return {count < 0 && (errno == EACCES || errno == EPERM) ? Look::Hidden : Look::Gone, {}};
    return ParseSyscall({text, static_cast<std::size_t>(count)});
}

Descriptor OpenSyscall(ProcessId process, ProcessId thread, Look& failure)
{
    const std::string path = ProcPath(process, "task/" + std::to_string(thread) + "/syscall");
    Descriptor handle(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // `failure` is written only when opening fails; otherwise it keeps what the caller had in it.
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
    // The system lists children by the thread that started them, so the lists of all threads must
    // be joined to get those of the process.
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
    // readlink ends the text with no zero, so its length marks the end. A target of more than 64
    // bytes comes back cut, and a failure gives an empty string.
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

bool IsPollCall(long number)
{
#ifdef SYS_poll
    if (number == SYS_poll)
        return true;
#endif
    return number == SYS_ppoll;
}

bool IsReadCall(long number)
{
    return number == SYS_read || number == SYS_readv || number == SYS_pread64 || number == SYS_preadv ||
           number == SYS_preadv2;
}

bool WaitsToRead(ProcessId process, const BlockedCall& call, const std::function<bool(unsigned long)>& matches)
{
    // What the arguments mean depends on the call: reads and epoll have the descriptor first, poll
    // an array and its length, select the number of descriptors and then the set to read from. The
    // limit keeps a count taken from another process from deciding how much is allocated here.
    const auto& [first, second, third, fourth, fifth, sixth] = call.arguments;
    if (IsReadCall(call.number))
        return matches(first);
    if (IsPollCall(call.number))
        return PollsFor(process, first, std::min(second, kMostPolled), matches);
    if (IsSelectCall(call.number))
        return SelectsFor(std::min(first, kMostPolled), process, second, matches);
    if (IsEpollCall(call.number))
        return EpollWatchesFor(process, first, matches);
    return false;
}

} // namespace quorvan::sys
