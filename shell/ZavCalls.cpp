/*
 * Thin free functions pass requests on to pipe, semaphore, memory, session and window objects that
 * belong to the caller, and keep no state between calls. Most reduce the outcome to a bool, while
 * a few hand the return code back so that the caller can show it. Window calls take the session's
 * life as the measure of success, some asking before they act and some after. Opening a desktop
 * object can fail twice over: at once through its return code, or later through a callback that
 * posts its message to the window thread.
 */
#include "shell/ZavCalls.h"

#include "editor/genedla.h"
#include "editor/orvforms.h"
#include "host/protocol.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"
#include "platform/system/text.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/threads.h"

namespace quorvan {

namespace {

// These cap the log, not the data: a pipe write of 254 characters leaves its last 154 out of the
// log line.
constexpr std::size_t kLoggedTextLength = 100;
constexpr std::size_t kLoggedTitleLength = 200;

std::string Digit(bool value)
{
    return value ? "1" : "0";
}

// The result is false in all cases, so a caller can report and fail in one return. The cause
// follows the closing quote directly and therefore brings its own ": ".
bool ReportNotOpened(const std::string& reason, const std::string& name, const std::string& cause = {})
{
    MessageBox(reason + '"' + name + '"' + cause, mtInformation, mbOk);
    return false;
}

// Empty for other codes, which makes the message end after the object's name.
std::string MissingOpener(sys::ReturnCode code)
{
    if (code != sys::ReturnCode::FileNotFound)
        return {};
    const std::string opener(sys::kDesktopOpener);
    return Choose(": " + opener + " fehlt, das Paket xdg-utils bringt es mit",
                  ": " + opener + " is missing, which comes with the package xdg-utils");
}

// The opener learns only after a while that the desktop has nothing to open the object with.
std::string FailedOpening(int exitCode, bool isFolder)
{
    const std::string opener(sys::kDesktopOpener);
    // The exit code is judged first; whether it was a folder matters just for the one code that
    // means no program was found.
    if (exitCode != sys::kOpenerFoundNoProgram)
        return Choose(": " + opener + " ist mit " + std::to_string(exitCode) + " gescheitert",
                      ": " + opener + " failed with " + std::to_string(exitCode));
    if (isFolder)
        return Choose(": " + opener + " kennt auf diesem Desktop keinen Dateimanager",
                      ": " + opener + " knows no file manager on this desktop");
    return Choose(": " + opener + " kennt auf diesem Desktop kein Programm für diese Art Datei"_850,
                  ": " + opener + " knows no program for this kind of file on this desktop");
}

} // namespace

void ZavWritePipe(const sys::FullText& full, sys::NamedPipe& pipe, TLogText logText)
{
    // What exceeds the limit is dropped, not queued: of 300 characters 254 go out, and the log
    // says "len 254". The views below point into this copy, so it has to live until the end.
    const sys::FullText cut = full.Size() > kMaxPipeWrite ? full.Substr(0, kMaxPipeWrite) : full;
    const std::string_view text = cut.text;
    // Hidden text is cut to nothing, but its length is still logged.
    const std::string_view logged = text.substr(0, logText == TLogText::Shown ? kLoggedTextLength : 0);
    LogWriteln("ZavWritePipe: " + std::string(logged) + " len " + std::to_string(text.size()));
    const bool written = Succeeded(pipe.Write(cut));
    // The caller gets no result, so a failed write shows here as 0 written.
    LogWriteln("ZavWritePipe OK IWritten: " + std::to_string(written ? text.size() : 0));
}

std::optional<sys::FullText> ZavReadBytes(sys::NamedPipe& pipe)
{
    return pipe.ReadArrived();
}

bool ZavReadBytes(sys::NamedPipe& pipe, sys::FullText& text)
{
    return pipe.ReadArrived(text);
}

bool ZavClose(sys::NamedPipe& pipe)
{
    return Succeeded(pipe.Close());
}

sys::ReturnCode ZavCreateNPipe(std::string_view name, sys::PipeDirection direction, sys::NamedPipe& pipe)
{
    return pipe.Create(name, direction);
}

sys::ReturnCode ZavConnectNPipe(sys::NamedPipe& pipe, std::stop_token stop)
{
    return pipe.Connect(std::move(stop));
}

bool ZavDisConnectNPipe(sys::NamedPipe& pipe)
{
    return Succeeded(pipe.Disconnect());
}

bool ZavCreateEventSem(sys::EventSemaphore& hev)
{
    const bool ok = Succeeded(hev.Create());
    LogWriteln("DosCreateEventSem OK = " + Digit(ok) + " HEV " + std::to_string(hev.Handle()));
    return ok;
}

bool ZavResetEventSem(sys::EventSemaphore& hev)
{
    const bool ok = Succeeded(hev.Reset());
    LogWriteln("HEVtoEditor DosResetEventSem OK = " + Digit(ok));
    return ok;
}

bool ZavWaitEventSem(sys::EventSemaphore& hev, std::stop_token stop)
{
    return Succeeded(hev.Wait(std::move(stop)));
}

bool ZavPostEventSem(sys::EventSemaphore& hev)
{
    return Succeeded(hev.Post());
}

bool ZavAllocSharedMem(sys::SharedMemory& memory)
{
    // The size comes from the host protocol and not from the caller, so blocks allocated here are
    // all equally large.
    const bool ok = Succeeded(memory.Allocate(host::kSharedBlockSize));
    LogWriteln("DosAllocSharedMem OK = " + Digit(ok) + " Pointer " + std::to_string(memory.Address()));
    return ok;
}

bool ZavFreeSharedMem(sys::SharedMemory& memory)
{
    return Succeeded(memory.Free());
}

sys::StartedSession ZavStartSession(std::string_view parameters, std::string_view program)
{
    // The two arguments change places here. Both are string views, so a mix-up would compile
    // without a word.
    return sys::StartSession(program, parameters);
}

void ZavStopSession(sys::SessionId session)
{
    sys::StopSession(session);
}

// The desktop lists a window exactly while it is shown, so there is no status to keep.
sys::ReturnCode ZavSetSessionSelectable(bool /*selectable*/, sys::SessionId session)
{
    // Nothing is changed on the desktop; the logged OK is the result of this query.
    const sys::ReturnCode code = sys::QuerySession(session);
    LogWriteln("remove helper from switch list, DosSetSession OK = " + Digit(Succeeded(code)));
    return code;
}

std::shared_ptr<TVioWindow> GetVIOhandle(sys::SessionId session)
{
    std::shared_ptr<TVioWindow> window = TVioWindow::OfSession(session);
    if (window)
        LogWriteln("GetVIOhandle: " + std::to_string(window->Handle()) +
                   " Title: " + window->Title().substr(0, kLoggedTitleLength));
    return window;
}

bool ZavIsWindowShown(const TVioWindow& window)
{
    // A session that has ended counts as not shown. The log tells the cases apart: "result 0 flags
    // 0" for an ended session, "result 1" for a window that is merely hidden.
    const std::optional<TWindowPos> position = ZavQueryWindowPos(window);
    const unsigned flags = position ? position->flags : 0;
    LogWriteln("WinQueryWindowPos VioHandle result " + Digit(position.has_value()) + " flags " +
               std::to_string(flags));
    return (flags & swpShow) != 0;
}

std::optional<TWindowPos> ZavQueryWindowPos(const TVioWindow& window)
{
    return window.SessionRuns() ? std::optional(window.Position()) : std::nullopt;
}

bool ZavSetWindowPos(TVioWindow& window, const TWindowPos& position)
{
    // Asked before the window is touched, unlike in the two calls below that act first.
    if (!window.SessionRuns())
        return false;
    window.SetPosition(position);
    return true;
}

void ZavStripFrameControls(TVioWindow& frame)
{
    frame.StripFrameControls();
}

bool ZavActivateWindow(TVioWindow& window)
{
    // The request goes out first, so false can follow a call that was made. True says that the
    // session runs, not that the window came to the front.
    window.Activate();
    return window.SessionRuns();
}

bool ZavSetWindowText(std::string_view text, TVioWindow& window)
{
    window.SetTitle(text);
    return window.SessionRuns();
}

bool OpenWithWPS(const sys::FullText& fullName)
{
    const std::string& name = fullName.text;
    const sys::Result<sys::FileEntry> entry = sys::QueryFile(fullName);
    // This has to come before the general test, which reports whatever other error the query had
    // as a missing file.
    if (!entry && entry.Error().Code() == sys::kErrorAmbiguousName)
        return ReportNotOpened("open file failed: ", name,
                               Choose(": Mehrere Namen sehen so aus und sind nicht zu unterscheiden",
                                      ": several names look so and cannot be told apart"));
    if (!entry)
        return ReportNotOpened("file not found: ", name);
    // The callback may run after this function has returned, so it holds copies of the name and
    // the folder flag, and the posted message copies them again.
    const auto failed = [name, isFolder = entry->isDirectory](int exitCode) {
        PostToWindowThread(
            [=] { ReportNotOpened("open file failed: ", name, FailedOpening(exitCode, isFolder)); });
    };
    const sys::ReturnCode code = sys::OpenDesktopObject(fullName, failed);
    // True means that the desktop took the request; a failure found later still brings a message
    // box after that.
    return Succeeded(code) || ReportNotOpened("open file failed: ", name, MissingOpener(code));
}

} // namespace quorvan
