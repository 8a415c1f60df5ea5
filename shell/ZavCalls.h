// Every call of the shell session into the system and the desktop, with its log line. True means success.
// The calls that wait also return, with false, once their `stop` is requested.
#pragma once

#include "platform/system/event_semaphore.h"
#include "platform/system/full_text.h"
#include "platform/system/named_pipe.h"
#include "platform/system/sessions.h"
#include "platform/system/shared_memory.h"
#include "platform/toolkit/vio_window.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quorvan {

// Pipes

inline constexpr std::size_t kMaxPipeWrite = 254;

enum class TLogText { Shown, Hidden };

// Writes at most kMaxPipeWrite characters, and never waits. A stand-in goes as its real character.
void ZavWritePipe(const sys::FullText& text, sys::NamedPipe& pipe, TLogText logText = TLogText::Shown);
// All that has arrived in a pipe that is readable. Nothing at the end of the pipe.
std::optional<sys::FullText> ZavReadBytes(sys::NamedPipe& pipe);
// The same into `text`, whose room serves read after read. False at the end of the pipe.
bool ZavReadBytes(sys::NamedPipe& pipe, sys::FullText& text);
bool ZavClose(sys::NamedPipe& pipe);
// These two give their return code, which messages show.
sys::ReturnCode ZavCreateNPipe(std::string_view name, sys::PipeDirection direction, sys::NamedPipe& pipe);
sys::ReturnCode ZavConnectNPipe(sys::NamedPipe& pipe, std::stop_token stop = {});
bool ZavDisConnectNPipe(sys::NamedPipe& pipe);

// Semaphores and shared memory

bool ZavCreateEventSem(sys::EventSemaphore& hev);
bool ZavResetEventSem(sys::EventSemaphore& hev);
bool ZavWaitEventSem(sys::EventSemaphore& hev, std::stop_token stop = {});
bool ZavPostEventSem(sys::EventSemaphore& hev);
bool ZavAllocSharedMem(sys::SharedMemory& memory);
bool ZavFreeSharedMem(sys::SharedMemory& memory);

// Sessions

// The session and the process id are 0 on failure.
sys::StartedSession ZavStartSession(std::string_view parameters, std::string_view program);
void ZavStopSession(sys::SessionId session);
// Fails once the session has ended, and so also tells whether it runs.
sys::ReturnCode ZavSetSessionSelectable(bool selectable, sys::SessionId session);

// The session's window; for the window thread only. The calls fail once its session has ended.

// Null when the session does not run.
std::shared_ptr<TVioWindow> GetVIOhandle(sys::SessionId session);
bool ZavIsWindowShown(const TVioWindow& window);
std::optional<TWindowPos> ZavQueryWindowPos(const TVioWindow& window);
bool ZavSetWindowPos(TVioWindow& window, const TWindowPos& position);
void ZavStripFrameControls(TVioWindow& frame);
bool ZavActivateWindow(TVioWindow& window);
bool ZavSetWindowText(std::string_view text, TVioWindow& window);

// The desktop

// Opens a file with its program, or a directory as a folder. A failure is told in a message box, also one that
// the desktop reports later.
bool OpenWithWPS(const sys::FullText& name);
inline bool OpenWithWPS(const std::string& name)
{
    return OpenWithWPS(sys::FullText(name));
}

} // namespace quorvan
