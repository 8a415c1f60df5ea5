/*
 * Treats a command's streams as three descriptor numbers that can be swapped freely until a child
 * adopts them. RedirectedStreams starts from the inherited numbers, Apply changes them one
 * redirection at a time, and Adopt finally moves them to handles 0 to 2.
 */
#include "platform/cmd/streams.h"

#include "platform/cmd/signals.h"
#include "platform/system/host_files.h"
#include "platform/system/text.h"

#include <fcntl.h>

namespace quorvan::cmd {

namespace {

constexpr int kFirstOtherHandle = STDERR_FILENO + 1;

sys::Result<sys::Descriptor> Open(Redirection::Kind kind, const Argument& file, const sys::DriveTable& drives)
{
    // Full-screen programs also write to the terminal they read, and read the one they write to.
    if (const char* device = DeviceOf(file))
        return sys::OpenHostFile(device, O_RDWR);

    const bool reading = kind == Redirection::kRead;
    const auto location = drives.Resolve(file.text, reading ? sys::Access::Read : sys::Access::Write);
    if (!location)
        return location.Error();
    const int writing = O_WRONLY | O_CREAT | (kind == Redirection::kAppend ? O_APPEND : O_TRUNC);
    return sys::OpenHostFile(location->host, reading ? O_RDONLY : writing);
}

} // namespace

sys::Status Streams::Print(std::string_view text) const
{
    return sys::WriteAll(Out(), text, Interrupted);
}

int Streams::Report(std::string_view subject, std::string_view problem) const
{
    sys::WriteAll(Error(), std::string(subject) + ": " + std::string(problem) + '\n', Interrupted);
    return kFailure;
}

void Streams::MakeBlocking() const
{
    // The flag belongs to the open file, which processes share, so it outlives the program that
    // set it.
    for (const int handle : handles)
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
}

void Streams::Adopt() const
{
    // By way of copies, because one stream may be what another is about to stop being.
    Streams copies;
    // With handles {0, 2, 1}, a direct dup2(2, 1) would lose the old 1 before it reached 2. Copies
    // from 3 upwards are out of the way.
    for (std::size_t i = 0; i < handles.size(); ++i)
        copies.handles[i] = fcntl(handles[i], F_DUPFD, kFirstOtherHandle);
    for (std::size_t i = 0; i < handles.size(); ++i)
        dup2(copies.handles[i], static_cast<int>(i));
    // This also closes stray pipe ends, which would keep a reader from seeing the end of its
    // input.
    closefrom(kFirstOtherHandle);
}

sys::Result<Pipe> MakePipe()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) < 0)
        return sys::Status::FromErrno();
    return Pipe{sys::Descriptor(ends[0]), sys::Descriptor(ends[1])};
}

const char* DeviceOf(const Argument& argument)
{
    // A quoted `"con"` is an ordinary file name.
    const std::string name = argument.quoted ? "" : sys::LowerCase(argument.text);
    if (name == "con" || name == "con:")
        return sys::kConsoleDevice;
    return name == "nul" || name == "nul:" ? sys::kNullDevice : nullptr;
}

bool RedirectedStreams::Apply(const Redirection& redirection, const Argument& file, const sys::DriveTable& drives)
{
    if (redirection.kind == Redirection::kDuplicate) {
        // Order counts: `>f 2>&1` sends both streams to `f`, but `2>&1 >f` leaves errors on the
        // earlier output.
        handles[redirection.stream] = handles[redirection.source];
        return true;
    }
    sys::Result<sys::Descriptor> opened = Open(redirection.kind, file, drives);
    if (!opened) {
        if (!Interrupted())
            Report(file.text, opened.Error().Text());
        return false;
    }
    handles[redirection.stream] = opened->Get();
    FFiles.push_back(std::move(*opened));
    return true;
}

} // namespace quorvan::cmd
