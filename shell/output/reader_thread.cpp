#include "shell/output/reader_thread.h"

#include "host/protocol.h"
#include "platform/system/text.h"
#include "shell/Piped.h"
#include "shell/ZavCalls.h"

namespace quorvan {
namespace {

using namespace std::chrono_literals;

constexpr int kNoPipeExitCode = 3;
constexpr auto kBusyPause = 50ms;
constexpr auto kPipeEndRepeat = 50ms;
constexpr auto kOtherReaderPoll = 1ms;
// So long the output must rest behind what looks like a prompt.
constexpr auto kRestAtPrompt = 2ms;
// More reads than a full pipe needs. Whatever is left then was written later.
constexpr int kReadsOfFullPipe = 3;
// What a batch that is still going in may add to the transcripts' memory at most: its text, more than any line
// costs beside it, and the growth of the heap and of the slots at once. Near the bound a reader waits for the
// batch before it reads on.
constexpr std::size_t kMostBytesPerLine = 64;
constexpr std::size_t kBatchGrowth = std::size_t{4} << 20;

// Both readers' batches are inserted in the order in which they were handed over.
std::atomic<std::uint64_t> gHandOvers = 0;

struct Brake {
    std::chrono::milliseconds pause;
    int everyLines;
};

// From the slowest speed on. The fastest has no brake.
constexpr Brake kBrakes[] = {{100ms, 1}, {40ms, 1}, {10ms, 1}, {5ms, 2}, {5ms, 5}};

const Brake* BrakeOf(int speed)
{
    return speed >= kSlowestOutput && speed < kFastestOutput ? &kBrakes[speed - kSlowestOutput] : nullptr;
}

[[noreturn]] void EndWithoutPipe(const std::string& name, sys::ReturnCode code)
{
    MessageBox("Cannot create In-Pipe " + name + " error number " + std::to_string(sys::Number(code)) +
                   ". Now terminating Quorvan.",
               mtInformation, mbOk);
    MessageBox("The problem occurs when starting a graphical application without \"START /I\", terminating and "
               "restarting Quorvan. When typing the program name without \"START\", Quorvan inserts \"START /I\" "
               "automatically if it is a PM program.",
               mtInformation, mbOk);
    TApplication::Halt(kNoPipeExitCode);
}

} // namespace

tStdinThread::tStdinThread(TPipeEditor& owner, tStdinThread* other)
    : Err(other != nullptr), OTHERTHREAD(other), Assembler(Err), Owner(owner),
      ADDCHAR(other ? other->ADDCHAR : host::kFirstPipeLetter), FHandOff(Err)
{}

// A name stays taken while a program of an earlier session holds the pipe. Both pipes have the same letter.
void tStdinThread::CREATESTDIN()
{
    for (;; ++ADDCHAR) {
        const std::string instance = host::InstanceString(ADDCHAR, Owner.GetInstanceNumber());
        INPIPENAME = Err ? host::ErrorPipeName(instance) : host::OutputPipeName(instance);
        LogWriteln(std::string("Qvan=true, ") + (Err ? "ERR" : "OUT") + " InPipename = " + INPIPENAME);
        const sys::ReturnCode code = ZavCreateNPipe(INPIPENAME, sys::PipeDirection::Inbound, FPipe);
        LogWriteln("Trying creating In-Pipe " + INPIPENAME + " OK " + std::to_string(sys::Succeeded(code)) +
                   " Error " + std::to_string(sys::Number(code)));
        if (sys::Succeeded(code))
            return;
        if (Err || ADDCHAR == host::kLastPipeLetter)
            EndWithoutPipe(INPIPENAME, code);
    }
}

bool tStdinThread::Disconnect()
{
    const bool disconnected = ZavDisConnectNPipe(FPipe);
    ZavClose(FPipe);
    return disconnected;
}

void tStdinThread::Execute()
{
    LogWriteln("Begin StdinThread.Execute");
    OPENSTDIN();
    while (!Terminated() && ReadOnce()) {
    }
    while (!Terminated())
        ReportPipeEnd();
}

void tStdinThread::OPENSTDIN()
{
    LogWriteln("connecting... In-Pipe " + INPIPENAME);
    const bool connected = sys::Succeeded(ZavConnectNPipe(FPipe, StopToken()));
    LogWriteln("connected... In-Pipe " + INPIPENAME);
    if (!connected && !Terminated())
        MessageBox("Cannot connect In-Pipe " + INPIPENAME, mtInformation, mbOk);
}

// False at the end of the pipe.
bool tStdinThread::ReadOnce()
{
    // Output that waits in the pipe is held, not a prompt that has come with the rest of a broken-off command.
    if (!FPipe.WaitReadable(StopToken()))
        return false;
    // The lines that are still going in count.
    if (!Owner.OutputHasRoom(HandedOverCost()))
        AwaitHandedOver();
    if (!Owner.WaitForOutputRoom(*this))
        return false;
    const std::scoped_lock turn(Turn);
    FWorking = true;
    ++FReadsBegun;
    const bool read = ZavReadBytes(FPipe, *FRead);

    // An error message belongs behind the echo of its command, which may have arrived at the same moment.
    if (Err && Owner.Pipe().OutputColumn > 0)
        WaitForOther(1);
    if (OTHERTHREAD->INPUTRECEIVED)
        Synchronize([this] { Owner.FlushInThreads(*this); });

    if (read)
        Assemble(*FRead);
    if (Assembler.Lines().Size() == 0)
        Synchronize([this] { Owner.NoteActivity(); });
    if (read && !Err && sys::TrimRight(Assembler.PartialLine()).ends_with(']'))
        HandOverWithPrompt();
    else
        HandOver(0);

    // An interpreter's prompt on standard error belongs behind the result that it has just written.
    if (Err && Assembler.HasPartialLine())
        WaitForOther(1);
    INPUTRECEIVED = Assembler.HasPartialLine();
    ++FReadsDone;
    FWorking = false;
    return read;
}

void tStdinThread::Assemble(const sys::FullText& read)
{
    CHARCOUNTER += std::ssize(read.text);
    if (FResetColours.exchange(false))
        Assembler.ResetColours();
    Assembler.FeedKept(read, ColumnBehindHandOff(), Owner.Pipe().WrapColumn);
}

// Where the next read's text goes on. While lines of the reads before are not all in, the column that the window
// thread has published is the one in front of them: behind a line that ends, the next begins at the left; behind a
// cut at the width, a return or a backspace, only the window thread knows where the output stands, once it has put
// them in.
int tStdinThread::ColumnBehindHandOff()
{
    std::unique_lock lock(FHandOff.mutex);
    if (FHandOff.waiting > 0 || FHandOff.inserting) {
        if ((FHandOff.waiting > 0 ? FHandOff.lastKind : FHandOff.insertingLastKind) == lkComplete)
            return 0;
        const auto allIn = [this] { return FHandOff.waiting == 0 && !FHandOff.inserting; };
        while (!allIn() && !Terminated()) {
            AwaitHandedOver(lock);
            FHandOff.taken.wait_for(lock, StopToken(), kBusyPause, allIn);
        }
    }
    return Owner.Pipe().OutputColumn;
}

// Lines that are kept back, or slowed down by a brake, go in while the reader waits. The others are passed on.
void tStdinThread::HandOver(std::size_t linesToKeep)
{
    TOutputQueue& lines = Assembler.Lines();
    const auto& state = Owner.Pipe();
    while (lines.Size() > linesToKeep && !Terminated()) {
        if (state.Busy) {
            Sleep(kBusyPause);
            continue;
        }
        const Brake* brake = state.BrakeLifted ? nullptr : BrakeOf(state.OutputSpeed);
        if (!brake && linesToKeep == 0) {
            PassOn();
            continue;
        }
        AwaitHandedOver();
        const std::size_t waiting = lines.Size();
        const bool endsLine = EndsLine(lines[0].kind);
        Synchronize([&] {
            Owner.NoteActivity();
            if (!state.Busy) {
                Owner.InsertHandedOver();
                Owner.InsertLines(lines, brake ? 1 : waiting - linesToKeep);
            }
        });
        AUSGABECOUNTER += static_cast<std::int64_t>(waiting - lines.Size());
        if (brake && endsLine && AUSGABECOUNTER % brake->everyLines == 0)
            Sleep(brake->pause);
    }
}

// The lines go to the window thread with the read that they lie in, once it has taken those of the read before:
// while it puts those in, these wait, and the reader reads on.
void tStdinThread::PassOn()
{
    std::unique_lock lock(FHandOff.mutex);
    AwaitHandedOver(lock);
    if (Terminated() || Owner.Pipe().Busy)
        return;
    const TOutputQueue& lines = Assembler.Lines();
    AUSGABECOUNTER += static_cast<std::int64_t>(lines.Size());
    FHandOff.waiting = lines.Size();
    FHandOff.cost = FRead->Size() + lines.Size() * kMostBytesPerLine + kBatchGrowth;
    FHandOff.lastKind = lines[lines.Size() - 1].kind;
    Assembler.SwapLines(FHandOff.lines);
    std::swap(FRead, FHandOff.read);
    FHandOff.order = ++gHandOvers;
    AskWindowThread();
}

// Until the batch that waits is in, or the thread is to end. While the output is held back with Ctrl+S, the window
// thread leaves it, and is asked again when the output goes on.
void tStdinThread::AwaitHandedOver(std::unique_lock<std::mutex>& lock)
{
    const auto taken = [this] { return FHandOff.waiting == 0; };
    while (!taken() && !Terminated()) {
        if (!FHandOff.posted && !Owner.Pipe().Busy)
            AskWindowThread();
        FHandOff.taken.wait_for(lock, StopToken(), kBusyPause, taken);
    }
}

// With the hand-off's lock held.
void tStdinThread::AskWindowThread()
{
    FHandOff.posted = true;
    PostToWindowThread([owner = &Owner, lifetime = Owner.Lifetime()] {
        if (!lifetime.expired())
            owner->InsertHandedOverUnlessBusy();
    });
}

void tStdinThread::AwaitHandedOver()
{
    std::unique_lock lock(FHandOff.mutex);
    AwaitHandedOver(lock);
}

// What the batch that waits may add to the memory that the transcripts hold.
std::size_t tStdinThread::HandedOverCost()
{
    const std::scoped_lock lock(FHandOff.mutex);
    return (FHandOff.waiting == 0 ? 0 : FHandOff.cost) + (FHandOff.inserting ? FHandOff.insertingCost : 0);
}

std::optional<std::uint64_t> tStdinThread::HandedOver()
{
    const std::scoped_lock lock(FHandOff.mutex);
    return FHandOff.waiting > 0 ? std::optional(FHandOff.order) : std::nullopt;
}

void tStdinThread::LeaveHandedOver()
{
    const std::scoped_lock lock(FHandOff.mutex);
    FHandOff.posted = false;
}

// The lines are taken out of the hand-off before they go in, so that the reader may hand over the next ones
// meanwhile, and the window thread finds them as soon as it is back.
void tStdinThread::InsertHandedOver()
{
    {
        const std::scoped_lock lock(FHandOff.mutex);
        if (FHandOff.inserting)
            return;
        FHandOff.posted = false;
        if (FHandOff.waiting == 0)
            return;
        std::swap(FHandOff.lines, FHandOff.insertingLines);
        std::swap(FHandOff.read, FHandOff.insertingRead);
        FHandOff.insertingCost = FHandOff.cost;
        FHandOff.insertingLastKind = FHandOff.lastKind;
        FHandOff.waiting = 0;
        FHandOff.inserting = true;
    }
    FHandOff.taken.notify_all();
    Owner.InsertLines(FHandOff.insertingLines, FHandOff.insertingLines.Size());
    {
        const std::scoped_lock lock(FHandOff.mutex);
        FHandOff.inserting = false;
    }
    FHandOff.taken.notify_all();
}

// What a command wrote to standard error goes in front of the prompt, which then need not wait for the timer.
void tStdinThread::HandOverWithPrompt()
{
    HandOver(LinesOfPrompt());
    const bool rests = !FPipe.WaitReadable(StopToken(), kRestAtPrompt);
    WaitForOther(kReadsOfFullPipe);
    if (OTHERTHREAD->INPUTRECEIVED)
        Synchronize([this] { Owner.FlushInThreads(*this); });
    HandOver(0);
    if (rests && !FPipe.Readable()) {
        Synchronize([this] {
            if (!Owner.GetBusy())
                Owner.InsertPartialLine(*this);
        });
    }
}

// The lines into which a long prompt was wrapped, and the empty line that the command processor writes before it.
std::size_t tStdinThread::LinesOfPrompt()
{
    const TOutputQueue& lines = Assembler.Lines();
    std::size_t first = lines.Size();
    while (first > 0 && (lines[first - 1].kind == lkWordWrapped || lines[first - 1].kind == lkHardCut))
        --first;
    if (first > 0 && lines[first - 1].text.empty())
        --first;
    return lines.Size() - first;
}

// Standard error goes first when both wait.
void tStdinThread::WaitForOther(int mostReads)
{
    const tStdinThread& other = *OTHERTHREAD;
    // A read of the other that is under way now may have begun before its stream's part came, and end without it.
    // Only the reads that begin from here on count.
    const unsigned due = other.FReadsBegun + static_cast<unsigned>(mostReads);
    FWaitingForOther = true;
    while (!other.CaughtUp() && static_cast<int>(other.FReadsDone - due) < 0 && !(Err && other.FWaitingForOther) &&
           Sleep(kOtherReaderPoll)) {
    }
    FWaitingForOther = false;
}

void tStdinThread::ReportPipeEnd()
{
    FPipeEnded = true;
    LogWriteln(Err ? "stderr Bytes read 0" : "stdin Bytes read 0");
    LogWriteln("not finished");
    if (Owner.ShellMode) {
        LogWriteln("session is no more existant, tell it qvaned.ExternProgThread");
        Owner.PostToMainForm(WM_SESSIONEVENT, m7778PipeEnd);
    }
    Sleep(kPipeEndRepeat);
}

void tStdinThread::InsertRemainingOutput()
{
    Kill();
    TOutputQueue& lines = Assembler.Lines();
    Owner.InsertLines(lines, lines.Size());
    for (int reads = 0; reads < kReadsOfFullPipe && FPipe.Readable(); ++reads) {
        if (!ZavReadBytes(FPipe, *FRead))
            break;
        Assemble(*FRead);
        Owner.InsertLines(lines, lines.Size());
    }
    if (Assembler.HasPartialLine()) {
        Assembler.EndPartialLine();
        Owner.InsertLines(lines, lines.Size());
    }
}

} // namespace quorvan
