// Reading and writing a non-blocking descriptor, such that no thread is ever stuck in it.
#pragma once

#include "platform/system/descriptor.h"
#include "platform/system/result.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorvan::sys {

// A wait for a descriptor that another thread can cut short. It may return early, so callers loop.
class DescriptorWait {
public:
    DescriptorWait();

    void Until(int descriptor, short events, const std::stop_token& stop,
               std::optional<std::chrono::milliseconds> limit = {}) const;
    void Wake() const;

private:
    Descriptor FWaking;
};

class StreamReader {
public:
    explicit StreamReader(int descriptor);

    // Waits for bytes, which are valid until the next call. None at the end, after Cancel or once `stop` is
    // requested.
    std::string_view Read(const std::stop_token& stop);
    bool Readable() const;
    // False after `limit` and once `stop` is requested.
    bool WaitReadable(const std::stop_token& stop, std::optional<std::chrono::milliseconds> limit) const;
    // From any thread, and for good.
    void Cancel();

private:
    int FDescriptor;
    std::vector<char> FBuffer;
    DescriptorWait FWait;
    std::atomic<bool> FCancelled = false;
};

// What a pipe holds that nobody has read yet, seen from either of its ends.
int UnreadBytes(int descriptor);

// One write, which gives EPIPE for a pipe that nobody reads, never SIGPIPE.
ssize_t WriteWithoutSignal(int descriptor, std::string_view bytes);

// What the descriptor cannot take at once is kept, and a thread writes it as room appears.

class StreamWriter {
public:
    explicit StreamWriter(int descriptor) : FDescriptor(descriptor) {}

    Status Write(std::string_view bytes);
    bool Idle(); // nothing waits to be written

private:
    Status WriteBacklog();
    void Drain(const std::stop_token& stop);

    int FDescriptor;
    std::mutex FMutex;
    std::string FBacklog;
    bool FDraining = false;
    std::jthread FDrain;
};

} // namespace quorvan::sys
