// Whether a prompt is shown or a command runs, and what happens when a prompt appears.
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

namespace quorvan {
namespace {

constexpr int kQuietTicks = 10;
constexpr int kTicksBeforeReplay = 6;
constexpr int kHeartbeatsAfterSecondPrompt = 2;
constexpr int kMostScrollsToPrompt = 3;
// For so long a prompt may yet turn out to be the start of a longer line.
constexpr int kDoubtfulPromptTicks = 2;

std::string Coordinates(TLinePos pos)
{
    return std::to_string(pos.Col) + ' ' + std::to_string(pos.LineNo);
}

} // namespace

bool TQvanEditor::IsPrompt(std::string_view text)
{
    const std::string path = ExtractPromptPath(text, false);
    if (!path.empty())
        SetActualDirectory(path);
    return !path.empty();
}

bool TQvanEditor::CursorOnPromptLine() const
{
    return GetPromptState() && !IsReadOnly() &&
           ParagraphFirstLine(CursorLine()) == ParagraphFirstLine(OutputEndLine());
}

// Text that goes on behind a prompt shows that a program wrote it, unless the processor waits there for its next
// command and a program that it left in the background writes.
void TQvanEditor::SetPromptStateIfChanged(bool atPrompt)
{
    if (atPrompt != GetPromptState() && (atPrompt || !ProcessorAwaitsCommand()))
        SetPromptState(atPrompt);
}

bool TQvanEditor::ProcessorAwaitsCommand()
{
    return SessionThread() && SessionThread()->ProcessorAwaitsCommand();
}

void TQvanEditor::SetPromptState(bool atPrompt)
{
    if (!atPrompt) {
        FShell->PromptState = false;
        if (SessionThread())
            SessionThread()->WatchTerminal(true);
    } else if (!GetPromptState() && SessionThread())
        EnterPromptState();
}

void TQvanEditor::EnterPromptState()
{
    SessionThread()->AwaitConnection();
    ResetStreamColours();
    LogWriteln("Set PromptState 1");
    SettleVioAtPrompt();
    if (GetVeryFirstPrompt())
        NoteFirstPrompts();

    FShell->PromptState = true;
    FShell->PromptAskedFor = false;
    FShell->InputWanted = false;
    ForgetQuestions();
    WaitingInputToPrompts();
    FShell->PromptTick = GetTimerCounter();
    FShell->FailedSessions = 0;
    Pipe().BrakeLifted = false;
    ForgetInputPos();
    if (GetStdinScrollType() != scrollStaticNoJump || OutputEndVisible())
        JumpToPrompt();
    PostToMainForm(WM_SESSIONEVENT, m7778PromptReady);
}

void TQvanEditor::NoteFirstPrompts()
{
    LogWriteln("Very First Prompt now available, Y = " + std::to_string(OutputEnd().LineNo));
    LogWriteln("Cursorpos " + Coordinates(CursorPos()) + " OutputEnd " + Coordinates(OutputEnd()));
    RepaintAllViews();
    if (!std::exchange(FShell->FFirstPromptSeen, true)) {
        LogWriteln("Very First Prompt now running history_default");
        FShell->FirstPromptTick = GetTimerCounter();
    } else {
        LogWriteln("Very First Prompt now final showing cursor");
        Pipe().VeryFirstPrompt = false;
        FShellOwner->FSecondPromptHeartbeat = FShellOwner->TimerTicks() + kHeartbeatsAfterSecondPrompt;
    }
}

void TQvanEditor::InputTimerTick()
{
    TPipeEditor::InputTimerTick();
    if (GetTimerCounter() >= Pipe().LastOutputTick + kQuietTicks)
        AskVIOactivity();
    AskForUnseenPrompt();
    // The replay sends a command, which a program that the user has started meanwhile would take as its input.
    if (GetTimerCounter() >= FShell->FirstPromptTick + kTicksBeforeReplay && GetPromptState()) {
        FShell->FirstPromptTick = kNeverTick;
        PostToMainForm(WM_FINALSHOW, kFirstPromptShown);
    }
}

// A program that a command has left in the background may write so soon that the prompt goes into one line with
// its output and is not seen. The processor waits for a command all the same, and an empty one brings a prompt.
void TQvanEditor::AskForUnseenPrompt()
{
    if (!CommandRunning() || FShell->PromptAskedFor || GetBusy() ||
        GetTimerCounter() < Pipe().LastInputTick + kQuietTicks || !ProcessorAwaitsCommand())
        return;
    LogWriteln("The processor waits for a command at a prompt that was not seen");
    FShell->PromptAskedFor = true;
    NoteActivity();
    PutCRLFToPipe();
}

void TQvanEditor::BeforeInsertOutput(const TOutputLine& output)
{
    if (FShell->VeryFirstStdIn) {
        FShell->VeryFirstStdIn = false;
        TakeTextAsOutput();
        LogWriteln("VeryFirstStdIn cmCursorFileEnd");
    }
    if (!output.standardError && GetPromptState() &&
        GetTimerCounter() < FShell->PromptTick + kDoubtfulPromptTicks && !ProcessorAwaitsCommand())
        SetPromptState(false);
    LiftTypedLine();
    // Output behind a question that is still open: it has been answered elsewhere, and the terminal has gone to
    // the next line.
    if (FShell->Question && OutputEnd() == std::exchange(FShell->QuestionEnd, {}) && OutputEnd().Col > 0)
        BreakOutputLine();
    if (output.standardError)
        FShell->History.LinkStderrLine(OutputEndLine());
}

void TQvanEditor::AfterInsertOutput()
{
    FShell->OutputBeyondEnd = CommandRunning() && TextBehindOutput();
    if (std::exchange(FShell->FCommandJustSent, false) && GetStdinScrollType() >= scrollStaticJump)
        OutputView().GotoPosition(OutputView().FollowPosition());
}

void TQvanEditor::TakeTextAsOutput()
{
    SetOutputEnd({GetLastLine(), GetLastLine()->Length()});
    GotoPosition(InputStart());
}

void TQvanEditor::JumpToPrompt()
{
    if (!IsReadOnly())
        return;
    LogWriteln("JumpToPrompt");
    GotoPosition(std::max(FSavedInputPos, InputStart()));
    LogWriteln("JumpToPrompt bottom Scroll: OutputEnd.Y " + std::to_string(OutputEnd().LineNo) + " Offsetpos.Y " +
               std::to_string(CursorRow()) + " Rows " + std::to_string(VisibleRows()));
    for (int i = 0; i < kMostScrollsToPrompt && OutputEnd().LineNo - TopLineNo() >= VisibleRows(); ++i)
        ScrollLineDown();
}

void TQvanEditor::RememberInputPos()
{
    if (!IsReadOnly())
        FSavedInputPos = CursorPos();
}

void TQvanEditor::ForgetInputPos()
{
    for (TEditor* view : Views())
        static_cast<TQvanEditor*>(view)->FSavedInputPos = {};
}

} // namespace quorvan
