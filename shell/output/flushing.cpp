// The input timer, which shows unended lines when the output rests, and lets the cursor follow.
#include "shell/Piped.h"
#include "shell/output/reader_thread.h"

namespace quorvan {
namespace {

// The unit of all the tick counts here: a pause of 3 ticks is 150 ms, and the timer rests after a
// little more than a second.
constexpr std::chrono::milliseconds kTick{50};
// Longer than all that is timed from the last output. Then the timer rests, so an idle shell costs nothing.
constexpr int kTicksBeforeRest = 20;
constexpr int kFocusTick = 4;
constexpr int kPauseTicks = 3;
constexpr int kCallsBeforeFollowing = 1;

class tInput_Timer final : public TTimer {
public:
    explicit tInput_Timer(std::function<void()> tick)
    {
        OnTimer = std::move(tick);
        SetInterval(kTick.count());
    }
};

} // namespace

void TPipeEditor::CreateInputTimer()
{
    if (FPipe->InputTimer)
        return;
    FPipe->InputTimer = Create<tInput_Timer>(this, [this] { InputTimerTick(); });
    StartTimer(FPipe->InputTimer);
}

// The counter stands still while the timer rests, so the time since then is added in whole ticks:
// 520 ms of rest count as 10.
int TPipeEditor::GetTimerCounter() const
{
    const auto& since = FPipe->RestingSince;
    return FPipe->TimerCounter +
           (since ? static_cast<int>((std::chrono::steady_clock::now() - *since) / kTick) : 0);
}

// Output has come, or is due.
void TPipeEditor::NoteActivity()
{
    // Must come before RestingSince is cleared, or the ticks that passed during the rest would be
    // lost.
    FPipe->LastInputTick = FPipe->TimerCounter = GetTimerCounter();
    if (std::exchange(FPipe->RestingSince, std::nullopt))
        StartTimer(FPipe->InputTimer);
}

void TPipeEditor::ResetTimerCounter()
{
    // First, because it wakes a resting timer and writes the counters itself; the zeros must come
    // after it to last.
    NoteActivity();
    FPipe->TimerCounter = FPipe->LastOutputTick = FPipe->LastInputTick = 0;
}

void TPipeEditor::InputTimerTick()
{
    if (++FPipe->TimerCounter == kFocusTick) {
        LogWriteln("Timer Focus");
        PostToMainForm(WM_EDITORREQUEST, kFocusRequest);
    }
    // Counts as activity, so the timer does not go to rest in this state.
    if (FPipe->Busy || !FPipe->StderrReader) {
        NoteActivity();
        return;
    }
    FlushInThread(false, *FPipe->StderrReader);
    FlushInThread(false, *FPipe->StdoutReader);
    if (CommandRunning())
        WatchForPause();
    else
        CursorToOutputEnd();
    // With the last input at tick 100, the timer stops at tick 121; NoteActivity starts it again.
    if (FPipe->TimerCounter > FPipe->LastInputTick + kTicksBeforeRest) {
        FPipe->InputTimer->Stop();
        FPipe->RestingSince = std::chrono::steady_clock::now();
    }
}

// A line whose rest is already in the pipe is not torn apart.
void TPipeEditor::FlushInThreads(const tStdinThread& asking)
{
    LogWriteln("FlushInThreads");
    if (!FPipe->Busy && asking.OTHERTHREAD->CaughtUp())
        FlushInThread(true, *asking.OTHERTHREAD);
}

void TPipeEditor::FlushInThread(bool force, tStdinThread& reader)
{
    // Does not wait for a turn that is taken, but keeps the timer awake so that a later tick tries
    // again.
    const std::unique_lock turn(reader.Turn, std::try_to_lock);
    if (!turn) {
        NoteActivity();
        return;
    }
    // Equal counters mean that nothing has come since the last call that got its turn, so an
    // unended line is shown after about one quiet tick.
    const bool rested = reader.LASTCHARCOUNTER == reader.CHARCOUNTER;
    if (reader.Assembler.HasPartialLine()) {
        LogWriteln("Charcounter last current " + std::to_string(reader.LASTCHARCOUNTER) + ' ' +
                   std::to_string(reader.CHARCOUNTER) + " St:" + std::string(reader.Assembler.PartialLine()));
        if (rested || force || FPipe->FlushAtOnce)
            InsertPartialLine(reader);
    }
    reader.LASTCHARCOUNTER = reader.CHARCOUNTER;
}

void TPipeEditor::InsertPartialLine(tStdinThread& reader)
{
    LogWriteln("Cursor nachziehen St: " + std::string(reader.Assembler.PartialLine()) + "; OutputEnd.X " +
               std::to_string(OutputEnd().Col) + " .Y " + std::to_string(OutputEnd().LineNo));
    InsertHandedOver();
    reader.Assembler.EndPartialLine();
    reader.INPUTRECEIVED = false;
    // InsertLines takes as many pieces as it is told, so the full size empties the queue.
    InsertLines(reader.Assembler.Lines(), reader.Assembler.Lines().Size());
    FPipe->FlushAtOnce = false;
    ShowPartialLine();
    if (reader.Err)
        return;
    // Needs the text already inserted, since UnendedOutput reads it back from the document up to
    // the output end.
    OutputView().SetPromptStateIfChanged(IsPrompt(UnendedOutput()));
    if (!CommandRunning())
        CursorToOutputEnd();
}

void TPipeEditor::ShowPartialLine()
{
    const TStdinScrollType scrollType = FPipe->StdinScrollType;
    if (scrollType == scrollHalfPage || (FPipe->VeryFirstPrompt && scrollType != scrollStaticNoJump))
        OutputView().GotoPosition(OutputView().FollowPosition());
    if (scrollType != scrollStaticNoJump)
        CursorToOutputEnd();
}

// The cursor follows once in each pause, so the user can scroll back while a program waits.
void TPipeEditor::WatchForPause()
{
    // InsertLines clears PartialLineShown, so new output allows one more follow: with the last
    // input at tick 40, it comes at tick 43.
    if (FPipe->PartialLineShown || FPipe->TimerCounter < FPipe->LastInputTick + kPauseTicks)
        return;
    FPipe->PartialLineShown = true;
    // Filled up beforehand, so that the call below passes the count at once instead of only adding
    // to it.
    FPipe->FollowCount = kCallsBeforeFollowing;
    CursorToOutputEnd();
}

void TPipeEditor::CursorToOutputEnd()
{
    if (CommandRunning()) {
        // While a command runs, the first call after a reset only counts, and the second moves the
        // cursor.
        if (++FPipe->FollowCount <= kCallsBeforeFollowing)
            return;
        if (!FPipe->KeyActivity)
            OutputView().GotoPosition(OutputView().FollowPosition());
    }
    OutputView().ShowTextCursor();
    FPipe->FollowCount = 0;
}

void TPipeEditor::ShowTextCursor()
{
    // InsertLines hides the caret only when this flag was set, so hiding and showing stay paired.
    if (!std::exchange(CaretShown, true))
        ShowCaret();
}

} // namespace quorvan
