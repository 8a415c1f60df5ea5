// Typing while a command runs. The line that is being typed stands behind the output while that pauses, and is
// held while it flows. Enter sends it whole, and what has not been sent comes back at the next prompt.
#include "shell/qvaned.h"

namespace quorvan {
namespace {

// One more than can be sent, so that a command which has lost its end is refused.
constexpr std::size_t kMostHeldCharacters = kLongestCommand + 1;
// What was typed longer before a program's question is not the start of the answer.
constexpr int kAnswerTicks = 20;

void Hold(std::string& held, std::string_view text)
{
    LogWriteln("FastCharBuffer before set: length " + std::to_string(held.size()));
    held += text.substr(0, kMostHeldCharacters - held.size());
    LogWriteln("FastCharBuffer set to: length " + std::to_string(held.size()));
}

} // namespace

// In a pause only a cursor that the user has taken away from the input is refused.
void TQvanEditor::KeepRefusedText(std::string_view text)
{
    Hold(GetPartialLineShown() ? FShell->FastCharBuffer : FShell->TypedAhead, text);
}

void TQvanEditor::HoldInput(std::string& held)
{
    if (const std::string typed = ReadCurrentCommand(); !typed.empty()) {
        Hold(held, typed);
        DeleteCurrentUserInput(false);
    }
}

void TQvanEditor::TypeHeldCharacters(std::string& held)
{
    if (held.empty())
        return;
    LogWriteln("write FastCharBuffer: length " + std::to_string(held.size()));
    auto& view = static_cast<TQvanEditor&>(OutputView());
    view.BeginAnswer();
    view.AppendToInput(std::exchange(held, {}));
}

void TQvanEditor::OutputPaused()
{
    const bool question = OutputEnd().Col > 0 && !FShell->FCommandJustSent;
    if (question && GetTimerCounter() > FShell->LastTypingTick + kAnswerTicks)
        Hold(FShell->FastCharBuffer, std::exchange(FShell->TypedAhead, {}));
    TypeHeldCharacters(FShell->TypedAhead);
}

// Keys ask for this too, because one may overtake the message that tells of the prompt.
void TQvanEditor::TypeWhatWaitedForPrompt()
{
    if (CommandRunning() || !FShell->CommandBuffer.empty())
        return;
    TypeHeldCharacters(FShell->FastCharBuffer);
    TypeHeldCharacters(FShell->TypedAhead);
}

// The rest of a line that a program has only partly overwritten must not be sent back to it.
void TQvanEditor::BeginAnswer()
{
    if (std::exchange(FShell->OutputBeyondEnd, false))
        DeleteCurrentUserInput(false);
}

} // namespace quorvan
