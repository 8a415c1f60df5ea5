// Typing while a command runs. What is typed goes where a terminal would send it: to a program that waits for
// input, on its line, or else into the window, where it waits. A line goes to the program when it reads, and
// what the command leaves unread runs at prompts of its own, so nothing ever waits in a pipe where the command
// processor would find it and run it unseen.
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

#include <chrono>

namespace quorvan {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// One more than can be sent, so that a command which has lost its end is refused.
constexpr std::size_t kFastCharBufferSize = kLongestCommand + 1;
constexpr std::string_view kEndOfInput = "\x1A";

// A long paste takes the window for so long at a time, so keys and output are not kept waiting.
constexpr auto kFeedingSlice = 12ms;
// For so long a program that has taken a line is watched, since most come back for the next one at once.
constexpr auto kTurnaround = 10ms;
// A program that does not read is asked again later, less and less often.
constexpr int kFirstFeedDelay = 1;
constexpr int kLongestFeedDelay = 50;

} // namespace

bool TQvanEditor::ProgramWaitsForInput()
{
    FShell->InputWanted = CommandRunning() && SessionThread() && SessionThread()->CommandWaitsForInput();
    return FShell->InputWanted;
}

// Not the rest of a line that the program has written over.
bool TQvanEditor::TypingOnProgramLine() const
{
    return CommandRunning() && TextBehindOutput() && !FShell->OutputBeyondEnd;
}

bool TQvanEditor::InputWaits() const
{
    return !FShell->FastCharBuffer.Empty() || !FShell->WaitingInput.empty();
}

// What is typed after text that waits must wait too, or it would overtake it.
bool TQvanEditor::TakesTyping()
{
    if (FShell->Question)
        return true;
    if (InputWaits())
        return false;
    return TypingOnProgramLine() || ProgramWaitsForInput();
}

// What does not fit is lost, and the user hears it.
void TQvanEditor::Hold(const sys::FullText& text)
{
    sys::FullText& held = FShell->FastCharBuffer;
    LogWriteln("FastCharBuffer before set: length " + std::to_string(held.Size()));
    const std::size_t room = kFastCharBufferSize - held.Size();
    held.Append(text.Size() > room ? text.Substr(0, room) : text);
    if (text.Size() > room)
        BeepLineFull();
    LogWriteln("FastCharBuffer set to: length " + std::to_string(held.Size()));
    FeedWaitingInput();
}

// Backspace takes back what waits, before what is shown.
bool TQvanEditor::TakeBackHeldCharacter()
{
    sys::FullText& held = FShell->FastCharBuffer;
    if (GetPromptState() || held.text.empty())
        return false;
    const bool lastIsStandIn = !held.standIns.empty() && held.standIns.back().length > 0 &&
                               held.standIns.back().offset + held.standIns.back().length == held.Size();
    held.Erase(lastIsStandIn ? held.standIns.back().offset : held.Size() - 1);
    return true;
}

// The line that stands on the program's line, with what was typed behind it and waits.
sys::FullText TQvanEditor::TakeTypedLine()
{
    sys::FullText line;
    if (TypingOnProgramLine()) {
        line = ReadFullCommand();
        DeleteCurrentUserInput(false);
    }
    return line.Append(std::exchange(FShell->FastCharBuffer, {}));
}

void TQvanEditor::QueueInput(const sys::FullText& line)
{
    FShell->WaitingInput.push_back({line, false});
    FeedWaitingInput();
}

void TQvanEditor::QueueEndOfInput()
{
    if (!InputWaits()) {
        SessionThread()->FOUT_CWRITE(kEndOfInput);
        return;
    }
    FShell->WaitingInput.push_back({{}, true});
    FeedWaitingInput();
}

// While the program reads, the waiting lines go to it one at a time, each when it reads again.
void TQvanEditor::FeedWaitingInput()
{
    TQvanEditor& owner = *FShellOwner;
    if (&owner != this) {
        owner.FeedWaitingInput();
        return;
    }
    const Clock::time_point start = Clock::now();
    bool gave = false;
    {
        const auto lock = LockUpdate();
        // They come after the question, as they came before it.
        while (CommandRunning() && InputWaits() && !FShell->Question) {
            const Clock::time_point now = Clock::now();
            if (ProgramWaitsForInput()) {
                GiveWaitingInput();
                gave = true;
                FLastGiven = now;
            } else if (now - FLastGiven > kTurnaround) {
                break;
            }
            if (now - start > kFeedingSlice)
                break;
        }
    }
    if (!CommandRunning() || !InputWaits() || FShell->Question) {
        if (FFeedTimer)
            FFeedTimer->Stop();
        return;
    }
    FFeedDelay = gave ? 0 : std::clamp(FFeedDelay * 2, kFirstFeedDelay, kLongestFeedDelay);
    if (!FFeedTimer) {
        FFeedTimer = Create<TTimer>(this);
        FFeedTimer->OnTimer = [this] {
            FFeedTimer->Stop();
            FeedWaitingInput();
        };
    }
    FFeedTimer->SetInterval(FFeedDelay);
    FFeedTimer->Start();
}

void TQvanEditor::GiveWaitingInput()
{
    auto& view = static_cast<TQvanEditor&>(OutputView());
    if (FShell->WaitingInput.empty()) {
        TypeHeldCharacters(FShell->FastCharBuffer);
        return;
    }
    const TWaitingLine line = std::move(FShell->WaitingInput.front());
    FShell->WaitingInput.pop_front();
    if (line.EndsInput) {
        if (SessionThread())
            SessionThread()->FOUT_CWRITE(kEndOfInput);
        return;
    }
    view.BeginAnswer();
    view.AppendToInput(line.Text);
    view.PutCommandToPipe(line.Text);
}

// What the command has not read runs at prompts of its own, after the commands that were already waiting.
void TQvanEditor::WaitingInputToPrompts()
{
    for (const TWaitingLine& line : std::exchange(FShell->WaitingInput, {})) {
        if (!line.EndsInput && !line.Text.Empty())
            CommandToBuffer(true, line.Text);
    }
}

void TQvanEditor::ForgetWaitingInput()
{
    FShell->CommandBuffer.clear();
    FShell->WaitingInput.clear();
    FShell->FastCharBuffer = {};
}

// Output or a command goes on behind the text, so what was typed for it waits for the next prompt.
void TQvanEditor::HoldForPrompt()
{
    if (TextBehindOutput() && !FShell->OutputBeyondEnd) {
        Hold(ReadFullCommand());
        DeleteCurrentUserInput(false);
    }
}

// Output is written where the typed line stands, so the line steps aside and comes back behind it. At a prompt
// that line is the command line, and a program left in the background may still write.
void TQvanEditor::LiftTypedLine()
{
    const bool typed = GetPromptState() ? TextBehindOutput() : TypingOnProgramLine();
    if (FShell->LiftedLine || !typed)
        return;
    FShell->LiftedLine = {ReadFullCommand(), CursorPos() >= InputStart() ? InputOffset(CursorPos()) : -1};
    DeleteCurrentUserInput(false);
}

void TQvanEditor::OutputInserted()
{
    TPipeEditor::OutputInserted();
    const std::optional<TLiftedLine> lifted = std::exchange(FShell->LiftedLine, std::nullopt);
    if (!lifted)
        return;
    BeginAnswer();
    const TLinePos cursor = CursorPos();
    AppendToInput(lifted->text);
    GotoPosition(lifted->cursorOffset < 0 ? cursor : PositionInInput(lifted->cursorOffset));
    RememberInputPos();
}

TLinePos TQvanEditor::FollowPosition() const
{
    return TypingOnProgramLine() ? std::max(FSavedInputPos, InputStart()) : InputStart();
}

// The input's lines are joined without a separator, as ReadCurrentCommand joins them.
int TQvanEditor::InputOffset(TLinePos pos) const
{
    int offset = 0;
    int column = InputStart().Col;
    for (int lineNo = OutputEnd().LineNo; lineNo < pos.LineNo; ++lineNo) {
        offset += GetLine(lineNo)->Length() + 1 - column;
        column = 1;
    }
    return offset + pos.Col - column;
}

TLinePos TQvanEditor::PositionInInput(int offset) const
{
    int lineNo = OutputEnd().LineNo;
    int column = InputStart().Col;
    for (const TLine* line = OutputEndLine(); line->Next() && column + offset > line->Length() + 1;
         line = line->Next()) {
        offset -= line->Length() + 1 - column;
        column = 1;
        ++lineNo;
    }
    return {lineNo, column + offset};
}

void TQvanEditor::TypeHeldCharacters(sys::FullText& held)
{
    if (held.Empty())
        return;
    LogWriteln("write FastCharBuffer: length " + std::to_string(held.Size()));
    auto& view = static_cast<TQvanEditor&>(OutputView());
    view.BeginAnswer();
    view.AppendToInput(std::exchange(held, {}));
}

// Keys ask for this too, because one may overtake the message that tells of the prompt.
void TQvanEditor::TypeWhatWaitedForPrompt()
{
    if (CommandRunning() || !FShell->CommandBuffer.empty())
        return;
    TypeHeldCharacters(FShell->FastCharBuffer);
}

// The rest of a line that a program has only partly overwritten must not be sent back to it.
void TQvanEditor::BeginAnswer()
{
    if (std::exchange(FShell->OutputBeyondEnd, false))
        DeleteCurrentUserInput(false);
}

} // namespace quorvan
