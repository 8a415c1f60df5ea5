/*
 * Reads and writes non-blocking descriptors and sleeps in poll when they are not ready, beside an
 * eventfd by which a stop request or Cancel ends the sleep. The reader waits in its caller's
 * thread. The writer does not: what does not fit goes into a backlog, which a thread of its own
 * drains under the same mutex.
 */
#include "platform/system/ipc/streams.h"

#include <csignal>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

// All that a pipe holds. More would only lengthen the output that still comes after a break.
constexpr std::size_t kReadSize = 64 * 1024;

bool MustTryAgain(int error)
{
    return error == EAGAIN || error == EINTR;
}

} // namespace

DescriptorWait::DescriptorWait() : FWaking(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void DescriptorWait::Until(int descriptor, short events, const std::stop_token& stop,
                           std::optional<std::chrono::milliseconds> limit) const
{
    // Only a process that had run out of descriptors cannot be woken, and has to look now and then.
    constexpr int kLookAgainMs = 50;
    constexpr int kForEver = -1;

    // If the stop was requested earlier, the callback runs right here, and the eventfd keeps the
    // count, so that poll returns at once.
    const std::stop_callback wake(stop, [this] { Wake(); });
    pollfd watched[] = {{FWaking.Get(), POLLIN, 0}, {descriptor, events, 0}};
    poll(watched, std::size(watched),
         limit     ? static_cast<int>(limit->count())
         : FWaking ? kForEver
                   : kLookAgainMs);
    // Sets the count back to zero, or the next wait would end at once.
    if (eventfd_t wakings = 0; watched[0].revents)
        eventfd_read(FWaking.Get(), &wakings);
}

void DescriptorWait::Wake() const
{
    eventfd_write(FWaking.Get(), 1);
}

StreamReader::StreamReader(int descriptor) : FDescriptor(descriptor), FBuffer(kReadSize) {}

std::string_view StreamReader::Read(const std::stop_token& stop)
{
    while (!FCancelled && !stop.stop_requested()) {
        const ssize_t count = read(FDescriptor, FBuffer.data(), FBuffer.size());
        if (count >= 0)
            return {FBuffer.data(), static_cast<std::size_t>(count)};
        if (!MustTryAgain(errno))
            break;
        FWait.Until(FDescriptor, POLLIN, stop);
    }
    return {};
}

bool StreamReader::WaitReadable(const std::stop_token& stop, std::optional<std::chrono::milliseconds> limit) const
{
    for (bool waited = false; !stop.stop_requested(); waited = true) {
        if (Readable())
            return true;
        // With a limit there is a single wait, so an early waking can give false before the limit
        // has passed.
        if (limit && waited)
            break;
        FWait.Until(FDescriptor, POLLIN, stop, limit);
    }
    return false;
}

bool StreamReader::Readable() const
{
    pollfd watched{FDescriptor, POLLIN, 0};
    // poll counts a hang-up or an error too, so the end of a pipe is readable, and the caller
    // learns of it from Read.
    return FCancelled || poll(&watched, 1, 0) > 0;
}

void StreamReader::Cancel()
{
    // The flag comes first: a reader woken before it was set would find nothing changed and sleep
    // again.
    FCancelled = true;
    FWait.Wake();
}

Status StreamWriter::Write(std::string_view bytes)
{
    const std::lock_guard lock(FMutex);
    // New bytes go behind those that still wait, which keeps their order.
    FBacklog += bytes;
    const Status status = WriteBacklog();
    if (!FBacklog.empty() && !FDraining) {
        FDraining = true;
        // The assignment joins the earlier thread while the mutex is held. That thread cleared
        // FDraining in its last turn with the mutex and does not ask for it again, so the join
        // ends.
        FDrain = std::jthread([this](const std::stop_token& stop) { Drain(stop); });
    }
    return status;
}

ssize_t WriteWithoutSignal(int descriptor, std::string_view bytes)
{
    sigset_t sigpipe;
    sigset_t before;
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sigpipe, &before);
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    const int error = errno;
    const timespec noWait{};
    // Takes away a SIGPIPE from the write while it is still blocked; with the old mask back, it
    // would be delivered and by default end the process.
    sigtimedwait(&sigpipe, nullptr, &noWait);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

int UnreadBytes(int descriptor)
{
    int count = 0;
    return ioctl(descriptor, FIONREAD, &count) == 0 ? count : 0;
}

bool StreamWriter::Idle()
{
    const std::lock_guard lock(FMutex);
    return FBacklog.empty();
}

Status StreamWriter::WriteBacklog()
{
    if (FBacklog.empty())
        return {};
    const ssize_t written = WriteWithoutSignal(FDescriptor, FBacklog);
    const Status status = Status::OfCall(written);
    if (MustTryAgain(status.Code()))
        return {};
    // Of 100000 bytes with 65536 taken, 34464 stay. An error such as EPIPE drops the whole
    // backlog, which also lets Drain end.
    FBacklog.erase(0, status ? static_cast<std::size_t>(written) : FBacklog.size());
    return status;
}

void StreamWriter::Drain(const std::stop_token& stop)
{
    const DescriptorWait wait;
    while (!stop.stop_requested()) {
        wait.Until(FDescriptor, POLLOUT, stop);
        const std::lock_guard lock(FMutex);
        WriteBacklog();
        // Looked at and cleared under one hold of the mutex, so a Write either adds its bytes
        // while the thread will still see them or starts a new one.
        if (FBacklog.empty()) {
            FDraining = false;
            return;
        }
    }
}

} // namespace quorvan::sys
