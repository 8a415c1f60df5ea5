#include "platform/system/input_readers.h"

#include "platform/system/descriptor.h"
#include "platform/system/host_files.h"
#include "platform/system/host_listing.h"
#include "platform/system/ipc/streams.h"
#include "platform/system/session/blocked_calls.h"
#include "platform/system/text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

using Clock = std::chrono::steady_clock;

// While the program that read last is busy, the other processes are looked at again after so long.
constexpr std::chrono::milliseconds kSearchAgain{20};

constexpr int kStandardInput = 0;
// A pipe takes a write of at most this size in one piece.
constexpr std::size_t kMostGivenAtOnce = PIPE_BUF;

// The processor reads its own input only for an answer to a question of its own.
bool IsAnswerRead(const Sight& processor)
{
    return processor.look == Look::Blocked && IsReadCall(processor.call.number) &&
           processor.call.arguments[0] == kStandardInput;
}

} // namespace

struct InputReaders::Cache {
    // The pipes that the processor holds, one of them the input that it relays, each with an end of our own. By
    // that end the pipe shows whether all that was relayed has been read.
    std::map<std::string, Descriptor> relays;
    Descriptor processorCall;
    // The thread that was found reading last, which mostly is the one that reads next time too, and the relay
    // that it reads.
    Descriptor readerCall;
    BlockedCall readerWaits;
    std::string readerRelay;
    Clock::time_point lastSearch;
    // The processor's writing end of each relay, by which a line can reach a reader without passing through the
    // processor; and the end opened for that, while lines are given.
    std::map<std::string, std::string> writingEnds;
    Descriptor giving;
    std::string givingRelay;
    // The last answer was yes, for a reader that waits in a read of `readerRelay`.
    bool readerWaitsNow = false;
    // The processor was seen back in its wait, with all that it was given passed on, and has been given nothing
    // since; so it holds nothing that a line given straight would overtake.
    bool processorPassedAll = false;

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
        std::map<std::string, std::string> writing;
        ForEachHostName(ProcPath(processor, "fd"), [&](std::string_view name) {
            const std::string path = ProcPath(processor, "fd/" + std::string(name));
            char target[64];
            const ssize_t length = readlink(path.c_str(), target, sizeof target);
            const std::string link(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
            if (!link.starts_with("pipe:"))
                return;
            if (relays.contains(link)) {
                modes[link] = kBothEnds;
                if (const auto known = writingEnds.find(link); known != writingEnds.end())
                    writing.insert(*known);
                return;
            }
            const int access = AccessBit(ProcPath(processor, "fdinfo/" + std::string(name)));
            modes[link] |= access;
            paths.emplace(link, path);
            if ((access & kWritingBit) != 0)
                writing.emplace(link, path);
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
        std::erase_if(writing, [&](const auto& end) { return !relays.contains(end.first); });
        writingEnds = std::move(writing);
        if (!writingEnds.contains(givingRelay))
            giving.Close();
    }

    static constexpr int kWritingBit = 2;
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
        return WaitsToRead(process, call, [&](unsigned long handle) { return IsRelay(process, handle); });
    }
};

InputReaders::InputReaders(ProcessId processor) : FProcessor(processor), FCache(std::make_unique<Cache>()) {}

InputReaders::~InputReaders() = default;

bool InputReaders::CommandWaits()
{
    Cache& cache = *FCache;
    cache.readerWaitsNow = false;
    if (!cache.processorCall) {
        Look failure = Look::Gone;
        cache.processorCall = OpenSyscall(FProcessor, FProcessor, failure);
        if (!cache.processorCall)
            return failure == Look::Hidden;
    }

    // While a reader takes line after line, the cheap questions come first: whether it has read what it was
    // given, and whether it is back in its read. The processor is asked last, and only when it has been given
    // something since it was last seen to have passed everything on.
    if (cache.readerCall) {
        if (!cache.RelaysRead())
            return false;
        const Sight reader = ReadSyscall(cache.readerCall.Get());
        if (reader.look == Look::Blocked && reader.call.number == cache.readerWaits.number &&
            reader.call.arguments[0] == cache.readerWaits.arguments[0]) {
            if (!cache.processorPassedAll) {
                const Sight processor = ReadSyscall(cache.processorCall.Get());
                cache.processorPassedAll = processor.look == Look::Blocked && IsPollCall(processor.call.number);
                if (!cache.processorPassedAll)
                    return processor.look == Look::Hidden || IsAnswerRead(processor);
            }
            cache.readerWaitsNow = true;
            return true;
        }
        // Busy with what it has read, it mostly comes back for more; the others are looked at now and then.
        if (reader.look == Look::Running && Clock::now() - cache.lastSearch < kSearchAgain)
            return false;
        cache.readerCall.Close();
    }

    // The processor polls while it relays or waits for a command, and blocks in a read only for an answer.
    // Anywhere else it may hold a line that it has taken and not yet passed on.
    const Sight processor = ReadSyscall(cache.processorCall.Get());
    if (processor.look != Look::Blocked)
        return processor.look == Look::Hidden;
    if (IsAnswerRead(processor))
        return true;
    if (!IsPollCall(processor.call.number))
        return false;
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
                    cache.readerRelay = LinkOf(process, sight.call.arguments[0]);
                    cache.readerWaitsNow = true;
                    cache.processorPassedAll = true;
                }
                return true;
            }
        }
        std::ranges::copy(Children(process), std::back_inserter(waiting));
    }
    return false;
}

bool InputReaders::ProcessorAwaitsCommand()
{
    Cache& cache = *FCache;
    if (!cache.processorCall) {
        Look failure = Look::Gone;
        cache.processorCall = OpenSyscall(FProcessor, FProcessor, failure);
        if (!cache.processorCall)
            return false;
    }
    // A program started with `start /wait` is no child of the processor either, and it waits for its end.
    const Sight processor = ReadSyscall(cache.processorCall.Get());
    return processor.look == Look::Blocked && IsPollCall(processor.call.number) &&
           WaitsToRead(FProcessor, processor.call,
                       [](unsigned long handle) { return handle == kStandardInput; }) &&
           Children(FProcessor).empty();
}

bool InputReaders::CommandRuns() const
{
    return !Children(FProcessor).empty();
}

bool InputReaders::GiveToReader(std::string_view bytes)
{
    Cache& cache = *FCache;
    if (!std::exchange(cache.readerWaitsNow, false) || bytes.size() > kMostGivenAtOnce)
        return false;
    const auto end = cache.writingEnds.find(cache.readerRelay);
    if (end == cache.writingEnds.end())
        return false;
    if (!cache.giving || cache.givingRelay != cache.readerRelay) {
        cache.giving = Descriptor(open(end->second.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        cache.givingRelay = cache.readerRelay;
        if (!cache.giving)
            return false;
    }
    // The relay is empty, so a write of this size goes in whole or not at all.
    return WriteWithoutSignal(cache.giving.Get(), bytes) == static_cast<ssize_t>(bytes.size());
}

void InputReaders::ProcessorGetsInput()
{
    FCache->giving.Close();
    FCache->processorPassedAll = false;
}

} // namespace quorvan::sys
