// Starting a session.
#include "platform/system/files.h"
#include "platform/system/sessions.h"
#include "platform/system/terminal.h"
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

namespace quorvan {

// Checks that the helper program is there, starts a session in two steps, and answers questions
// about the running one. StartExternProgThread makes the thread object and its pipe; StartShell
// works through that object, so it has to come second. RestartSession takes the same two steps
// once it has put back the prompt and visibility clocks.
TQvanEditor::TShellState::TShellState() = default;
TQvanEditor::TShellState::~TShellState() = default;

void TQvanEditor::CheckHelperExists()
{
    const std::string helper = ProgramDirectory() + host::kHelperProgram;
    if (sys::FileExists(helper) || sys::DirectoryExists(helper))
        return;
    Inform("vintrel.exe not found! Cannot execute " + GetCommandProcessor() +
           ". Please place it in the directory where Quorvan resides.");
    TApplication::Halt(0);
}

void TQvanEditor::StartExternProgThread()
{
    LogWriteln("Externprogthread Starten");
    FShell->ExternProgThread = std::make_unique<tExternprogThread>(*this);
    SessionThread()->CreateOutPipe();
}

void TQvanEditor::StartShell()
{
    ++FShell->FailedSessions; // until its first prompt
    InitStdIn();
    ResumeReaders();
    SessionThread()->StartSession();
}

void TQvanEditor::RestartSession()
{
    FShell->GaveUp = false;
    ResetTimerCounter();
    FShell->VIOAUTOVISIBLETIME = 0;
    FShell->LastPromptTick = FShell->PromptTick = kLongAgo;
    // kNeverTick survives a restart; any other value goes back to 0.
    if (FShell->FirstPromptTick != kNeverTick)
        FShell->FirstPromptTick = 0;
    StartExternProgThread();
    StartShell();
}

std::uint32_t TQvanEditor::SessionId() const
{
    // A thread object answers even while its number is still 0; the remembered number serves only
    // when there is no thread.
    return SessionThread() ? SessionThread()->SESSIONID.load() : FShell->LastSessionId;
}

void TQvanEditor::OutputColumnsChanged()
{
    if (const auto terminal = SessionId() ? sys::SessionTerminal(SessionId()) : nullptr)
        terminal->SetOutputColumns(ShownColumns());
}

bool TQvanEditor::SessionAlive() const
{
    if (!Options().FUseHelper)
        return true;
    if (SessionId() == 0)
        return false;
    // The return code of this call is the answer, so asking also turns the session's selectability
    // off.
    const sys::ReturnCode code = ZavSetSessionSelectable(false, SessionId());
    LogWriteln("DosSetSession returns " + std::to_string(sys::Number(code)));
    return sys::Succeeded(code);
}

} // namespace quorvan
