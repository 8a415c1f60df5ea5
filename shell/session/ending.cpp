// The end of a session: by itself, by accident, or with its window. A message may be older than the session that
// runs now, so each is held against the state of that session before it acts.
#include "platform/system/text.h"
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

namespace quorvan {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatienceAtEnd = 600ms;
constexpr auto kPatienceAfterExit = 1200ms;
constexpr int kMostFailedSessions = 3;

} // namespace

void TQvanEditor::Message7778(TMessage& message)
{
    LogWriteln("tQvanEditor.Message7778");
    if (FShell->FCloseRequested)
        return;
    switch (message.param1) {
    case m7778SessionEnded: HandleSessionEnd(message.param2 == 1); break;
    case m7778CmdStarted:
        LogWriteln("starting InputTimer");
        CreateInputTimer();
        OutputColumnsChanged();
        break;
    case m7778PipeEnd: HandlePipeEnd(); break;
    case m7778PromptReady:
        if (GetPromptState() && !RunNextBufferedCommand())
            TypeWhatWaitedForPrompt();
        break;
    default: break;
    }
}

void TQvanEditor::HandlePipeEnd()
{
    LogWriteln("tQvanEditor.Message7778 WParam = 3");
    tExternprogThread* thread = SessionThread();
    if (!thread || !thread->OUTPIPECONNECTED || thread->SESSIONNOMOREEXISTANT)
        return;
    // vintrel announces a normal end before it lets go of the pipes, so this order of asking cannot miss one.
    const bool gone = ReaderSawPipeEnd() || !SessionAlive();
    if (!gone || thread->EndReported())
        return;
    thread->SESSIONNOMOREEXISTANT = true;
    SetVioVisible(false);
    if (FShell->FailedSessions == 0) {
        Inform(GetCommandProcessor() +
               Choose(" Sitzung wurde unerwartet beendet. Die Sitzung wird nun erneut gestartet. Benutzen Sie "
                      "besser den \"VIO unsichtbar\" Button.",
                      " session has been terminated unexpectedly. It gets restarted now. Better use the \"VIO "
                      "invisible\" button."));
    }
    LogWriteln("stdin thread tells ExternProgThread that cmd.exe session has been terminated unexpectedly.");
    if (SessionThread())
        SessionThread()->Wake();
}

void TQvanEditor::HandleSessionEnd(bool unexpected)
{
    if (!SessionThread() || !SessionThread()->Ended)
        return;
    if (unexpected && GetPromptState())
        DeleteCurrentUserInput(true);
    SetPromptState(false);
    if (sys::WaitForSessionEnd(SessionId(), kPatienceAtEnd))
        LogWriteln("ExternProgThread has ended normally");
    else
        ZavStopSession(SessionId());
    InsertRemainingOutput();
    ReleaseSession();

    // They were meant for the directory and the variables of the session that has gone, or for its program.
    FShell->CommandBuffer.clear();
    FShell->WaitingInput.clear();
    SetBusy(false);
    if (FShell->FailedSessions >= kMostFailedSessions) {
        GiveUpStarting();
    } else if (FShell->CloseWhenExitCmdInsteadOfRestart && FShell->FailedSessions == 0) {
        Close();
    } else {
        RestartSession();
    }
}

void TQvanEditor::GiveUpStarting()
{
    FShell->GaveUp = true;
    Inform(GetCommandProcessor() +
           Choose(" Sitzung kann nicht gestartet werden. Bitte prüfen Sie vintrel.exe und den "
                  "Kommandozeilenprozessor im Programmverzeichnis. ENTER versucht es erneut."_850,
                  " session cannot be started. Please check vintrel.exe and the command processor in the program "
                  "directory. ENTER tries again."));
}

bool TQvanEditor::CloseQuery()
{
    if (FShellOwner != this)
        return TPipeEditor::CloseQuery();
    if (SessionThread() && CommandRunning() &&
        MessageBox(Choose("Der Befehl wird noch abgearbeitet. Zum Unterbrechen Strng-C drücken. Wirklich Sitzung "
                          "killen?"_850,
                          "The command is still executing. To break press Ctrl.C. Really kill session?"),
                   mbYesNo, mtConfirmation) != mrYes)
        return false;
    SetModified(false);
    if (!TPipeEditor::CloseQuery())
        return false;

    FShell->FCloseRequested = true;
    if (SessionThread() && GetPromptState() && SessionAlive())
        ExitSession();
    // One that was started by hand cannot be stopped from here.
    const bool outlives =
        !Options().FUseHelper && SessionThread() && SessionThread()->OUTPIPECONNECTED && !SessionThread()->Ended;
    StopSession();
    if (outlives)
        Inform("Failure: Session still alive, ExternProgThread terminated");
    return true;
}

void TQvanEditor::ExitSession()
{
    LogWriteln("Session and ExternProgThread still running");
    DeleteCurrentUserInput(false);
    SessionThread()->FOUT_CWRITE("exit\r\n");
    if (SessionThread()->WaitFor(kPatienceAfterExit) && sys::WaitForSessionEnd(SessionId(), kPatienceAtEnd))
        LogWriteln("ExternProgThread has ended normally");
}

// The thread goes first, or it could still start a session that nobody stops.
void TQvanEditor::StopSession()
{
    if (!SessionThread())
        return;
    SessionThread()->Kill();
    if (SessionId() != 0 && SessionAlive()) {
        LogWriteln("Force stopping cmd Session");
        ZavStopSession(SessionId());
        if (sys::WaitForSessionEnd(SessionId(), kPatienceAtEnd))
            LogWriteln("helper/cmd sesson/process killed");
    }
    ReleaseSession();
}

void TQvanEditor::ReleaseSession()
{
    PipeinFinish();
    FShell->LastSessionId = SessionId();
    if (FShell->FVioVisible && !FShell->FCloseRequested)
        SetVioVisible(false);
    FShell->ExternProgThread.reset();
    ForgetVioWindow();
}

} // namespace quorvan
