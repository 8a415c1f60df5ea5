// The three streams of a command, and how redirections change them.
#pragma once

#include "platform/cmd/expansion.h"
#include "platform/system/drive_table.h"
#include "platform/system/host_files.h"

#include <array>
#include <unistd.h>

namespace quorvan::cmd {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kCannotRun = 126;
inline constexpr int kNotFound = 127;
inline constexpr int kEndedBySignal = 128; // plus the signal

inline constexpr char kEndOfInput = 26;

// The handles belong to someone else.
struct Streams {
    std::array<int, 3> handles = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};

    int In() const { return handles[STDIN_FILENO]; }
    int Out() const { return handles[STDOUT_FILENO]; }
    int Error() const { return handles[STDERR_FILENO]; }

    sys::Status Print(std::string_view text) const;

    // One line, `subject: problem`. Returns kFailure.
    int Report(std::string_view subject, std::string_view problem) const;

    // After a program that may have left them non-blocking, which would make the next one's writes fail.
    void MakeBlocking() const;

    // For a child: makes them its standard handles, and closes all others.
    void Adopt() const;
};

struct Pipe {
    sys::Descriptor reading;
    sys::Descriptor writing;
};

sys::Result<Pipe> MakePipe();

// The host's file for `con` and `nul`; null for any other argument.
const char* DeviceOf(const Argument& argument);

// Streams with a command's redirections. The files stay open as long as the object lives.
class RedirectedStreams : public Streams {
public:
    explicit RedirectedStreams(const Streams& inherited) : Streams(inherited) {}

    // Reports a failure itself.
    bool Apply(const Redirection& redirection, const Argument& file, const sys::DriveTable& drives);

private:
    std::vector<sys::Descriptor> FFiles;
};

} // namespace quorvan::cmd
