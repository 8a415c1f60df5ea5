/*
 * Puts named pipes in place of the three standard handles and keeps duplicates of the former ones.
 * The constructor opens all pipes before it redirects any handle, and the two later methods work
 * on the handles it stored. Failures are logged and do not stop the remaining steps.
 */
#include "host/redirection.h"

#include "host/protocol.h"
#include "platform/system/text.h"

namespace quorvan::host {

namespace {

constexpr std::chrono::milliseconds kBusyPipeWait{1000};

// "A3" gives "3", as the command pipe is named by the number alone. The empty string is kept from
// substr(1), which would throw.
std::string_view WithoutPipeLetter(std::string_view instanceString)
{
    return instanceString.substr(instanceString.empty() ? 0 : 1);
}

} // namespace

Redirection::Redirection(std::string_view instanceString, const Log& log)
    : FLog(log), FStreams{{
                     {sys::kStandardInput, "stdin", "Inpipe", CommandPipeName(WithoutPipeLetter(instanceString))},
                     {sys::kStandardOutput, "stdout", "Outpipe", OutputPipeName(instanceString)},
                     {sys::kStandardError, "stderr", "Errpipe", ErrorPipeName(instanceString)},
                 }}
{
    for (Stream& stream : FStreams)
        OpenPipe(stream);
    for (Stream& stream : FStreams)
        Redirect(stream);
}

void Redirection::OpenPipe(Stream& stream)
{
    const bool commands = stream.standard == sys::kStandardInput;
    const auto direction = commands ? sys::PipeDirection::Inbound : sys::PipeDirection::Outbound;
    const std::string& name = stream.pipeName;

    FLog("trying opening ", stream.label, " ", name);
    const sys::ReturnCode code = sys::OpenPipe(name, direction, stream.pipe);
    if (!Succeeded(code) && commands)
        FLog("error Open Named Pipe ", name);
    else if (!Succeeded(code))
        FLog("error ", code, " Open Named Pipe ", name);

    // Success leaves here too; only a busy pipe gets a second trial.
    if (code != sys::ReturnCode::PipeBusy) {
        FLog(commands ? "Open" : "successful open", " Named Pipe ", name, " Error ", code);
        return;
    }
    // After a failed wait, the second trial is made all the same.
    if (!Succeeded(sys::WaitPipe(name, kBusyPipeWait)))
        FLog("WaitNamedPipe ", stream.label, "name error");
    const sys::ReturnCode secondCode = sys::OpenPipe(name, direction, stream.pipe);
    FLog("second trial Open Named Pipe ", name, " returns ", secondCode);
}

void Redirection::Redirect(Stream& stream)
{
    // Saving must come first, since the next call replaces what the standard handle refers to.
    if (!Succeeded(sys::DupHandle(stream.standard, stream.saved)))
        FLog("error DupHandle save ", stream.standardName, stream.standard == sys::kStandardInput ? " error" : "");
    if (!Succeeded(sys::DupHandle(stream.pipe, stream.standard)))
        FLog("error DupHandle ", stream.standardName);
}

void Redirection::OverwriteSavedHandles()
{
    for (Stream& stream : FStreams) {
        // The standard handle is the source here, so the saved one then refers to whatever the
        // standard one does.
        if (!Succeeded(sys::DupHandle(stream.standard, stream.saved)))
            FLog("error DupHandle restore ", stream.standardName, " error");
    }
}

void Redirection::ClosePipeHandles()
{
    // The standard handles are duplicates of these, so they stay open.
    for (const Stream& stream : FStreams) {
        const bool closed = Succeeded(sys::CloseHandle(stream.pipe));
        FLog("DosClose ", sys::LowerCase(stream.label), closed ? " success" : " error");
    }
}

} // namespace quorvan::host
