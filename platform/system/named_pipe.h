// One-way byte pipes between two of the user's processes, found by a name such as \PIPE\NAME.
#pragma once

#include "platform/system/full_text.h"
#include "platform/system/return_code.h"
#include "platform/system/shared_slot.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quorvan::sys {

// Seen from the end that names it.
enum class PipeDirection { Inbound, Outbound };

// The end that creates a pipe and serves one client. Its text is code page 850, and UTF-8 on the way; what is read
// keeps the characters beyond the code page beside it.
// One thread at a time reads; any thread may make any other call at any time.
class NamedPipe {
public:
    ~NamedPipe() { Close(); }

    // PipeBusy while a living process has a pipe of that name.
    ReturnCode Create(std::string_view name, PipeDirection direction);
    // Waits until a client has opened the pipe. Interrupted once `stop` is requested.
    ReturnCode Connect(std::stop_token stop = {});
    // Wakes Connect and Read. From now on both fail, as does Write.
    ReturnCode Disconnect();
    // Disconnects, and frees the name.
    ReturnCode Close();

    // Waits for text and gives all that has arrived, up to some 64 KiB. It is empty only at the end of the pipe
    // and once `stop` is requested.
    FullText Read(std::stop_token stop = {});
    // Whether Read would return without waiting.
    bool Readable() const;
    // Read in two steps, for a reader that must know when bytes leave the pipe. The wait is false after `limit`
    // and once `stop` is requested.
    bool WaitReadable(std::stop_token stop, std::optional<std::chrono::milliseconds> limit = {}) const;
    // For a pipe that is readable. Nothing at its end, and an empty text for a part of a character.
    std::optional<FullText> ReadArrived();
    // The same into a text that is used again and again, which keeps its room; false at the end.
    bool ReadArrived(FullText& text);

    // Never waits: what the pipe cannot take yet follows, in order, as the client reads.
    ReturnCode Write(std::string_view text);
    // The same with the real characters of the stand-ins.
    ReturnCode Write(const FullText& text);
    // Whether the client has read all that was written.
    bool Delivered() const;

private:
    class Server;
    SharedSlot<Server> FServer;
};

// A file handle of this process, as a program that it starts can inherit it.
using FileHandle = int;
inline constexpr FileHandle kNoHandle = -1;
inline constexpr FileHandle kStandardInput = 0;
inline constexpr FileHandle kStandardOutput = 1;
inline constexpr FileHandle kStandardError = 2;

// The client's end. PipeBusy when the pipe has had its client.
ReturnCode OpenPipe(std::string_view name, PipeDirection direction, FileHandle& handle);
// Waits until the pipe of that name can take a client.
ReturnCode WaitPipe(std::string_view name, std::chrono::milliseconds limit);

// Makes `copy` refer to what `handle` does; kNoHandle asks for a fresh one. Only the standard handles are
// inherited.
ReturnCode DupHandle(FileHandle handle, FileHandle& copy);
ReturnCode CloseHandle(FileHandle handle);

} // namespace quorvan::sys
