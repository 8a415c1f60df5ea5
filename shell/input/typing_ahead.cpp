// Typing while a command runs. Only a program's question, once its output has paused, takes what is typed; all
// that the output refuses waits in FastCharBuffer and is typed at the next prompt, where Enter runs it as a
// command.
#include "shell/qvaned.h"

namespace quorvan {
namespace {

// One more than can be sent, so that a command which has lost its end is refused.
constexpr std::size_t kFastCharBufferSize = kLongestCommand + 1;

} // namespace

// What does not fit is lost, and the user hears it.
void TQvanEditor::Hold(std::string& held, std::string_view text)
{
    LogWriteln("FastCharBuffer before set: length " + std::to_string(held.size()));
    const std::size_t room = kFastCharBufferSize - FShell->FastCharBuffer.size() - FShell->TypedAhead.size();
    held += text.substr(0, room);
    if (text.size() > room)
        BeepLineFull();
    LogWriteln("FastCharBuffer set to: length " + std::to_string(held.size()));
}

// What comes after the last output may be the start of the answer to a question that it asked.
void TQvanEditor::KeepRefusedText(std::string_view text)
{
    Hold(GetPartialLineShown() ? FShell->FastCharBuffer : FShell->TypedAhead, text);
}

void TQvanEditor::TakeBackHeldCharacter()
{
    std::string& held = FShell->TypedAhead.empty() ? FShell->FastCharBuffer : FShell->TypedAhead;
    if (!held.empty())
        held.pop_back();
}

// Output or a command goes on behind the text, so what was typed for it is no answer any more.
void TQvanEditor::HoldForPrompt()
{
    if (TextBehindOutput() && !FShell->OutputBeyondEnd) {
        Hold(FShell->FastCharBuffer, ReadCurrentCommand());
        DeleteCurrentUserInput(false);
    }
    // Called for every line of output, which mostly finds nothing typed.
    if (!FShell->TypedAhead.empty())
        FShell->FastCharBuffer += std::exchange(FShell->TypedAhead, {});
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
    TypeHeldCharacters(FShell->TypedAhead);
}

// Keys ask for this too, because one may overtake the message that tells of the prompt.
void TQvanEditor::TypeWhatWaitedForPrompt()
{
    if (CommandRunning() || !FShell->CommandBuffer.empty())
        return;
    FShell->FastCharBuffer += std::exchange(FShell->TypedAhead, {});
    TypeHeldCharacters(FShell->FastCharBuffer);
}

// The rest of a line that a program has only partly overwritten must not be sent back to it.
void TQvanEditor::BeginAnswer()
{
    if (std::exchange(FShell->OutputBeyondEnd, false))
        DeleteCurrentUserInput(false);
}

} // namespace quorvan
