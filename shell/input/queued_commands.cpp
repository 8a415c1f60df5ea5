// Commands that wait for their prompts, and the pasted text that they come from.
#include "platform/system/text.h"
#include "shell/qvaned.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quorvan {

// The clipboard's text as the lines that end in it and the rest behind the last line end.
struct TPastedText {
    std::vector<std::string> lines;
    std::string rest;
};

namespace {

TPastedText SplitPasted(std::string_view text)
{
    std::vector<std::string> lines = sys::Split(sys::ReplaceAll(text, "\n", ""), '\r');
    if (lines.empty())
        return {};
    std::string rest = std::move(lines.back());
    lines.pop_back();
    return {std::move(lines), std::move(rest)};
}

} // namespace

void TQvanEditor::CommandToBuffer(bool run, std::string_view text)
{
    FShell->CommandBuffer.push_back({run, std::string(text)});
    LogWriteln("CommandToBuffer: " + std::string(text));
}

bool TQvanEditor::RunNextBufferedCommand()
{
    if (FShell->CommandBuffer.empty())
        return false;
    const TCommandBufferNode node = std::move(FShell->CommandBuffer.front());
    FShell->CommandBuffer.pop_front();
    auto& view = static_cast<TQvanEditor&>(OutputView());
    if (!node.Run) {
        LogWriteln("now copying last line of CommandBuffer " + node.Text);
        view.AppendToInput(node.Text);
        return false;
    }
    // The commands that follow may rely on one that was refused.
    const bool sent = view.ParseCommand(node.Text);
    if (!sent)
        FShell->CommandBuffer.clear();
    return sent;
}

bool TQvanEditor::ParseCommand(std::string_view text)
{
    LogWriteln("ParseCommand: " + std::string(text));
    AddToHistory(text);
    return PutCommandToPipe(text);
}

TTextPos TQvanEditor::InsertStreamText(std::string_view buffer, bool mark)
{
    const TScopedValue inserting(FInsertingText, true);
    if (!FReadCommands)
        return TPipeEditor::InsertStreamText(buffer, mark);
    // The commands are read from the text as it was inserted, with its tabs expanded, and so as it is saved
    // again: the next start reads the same commands from it, and each stands behind its prompt as it is shown.
    const int first = CursorLineNo();
    const TTextPos end = TPipeEditor::InsertStreamText(buffer, mark);
    if (const std::optional<std::string> inserted = GetLinesBuffer({first, 1}, ToLinePos(end)))
        ReadBackCommands(*inserted, ParagraphNumber(first) - 1);
    return end;
}

bool TQvanEditor::PasteFromClipboard()
{
    JumpToPrompt();
    if (!FShell->CommandBuffer.empty()) {
        Inform(Choose("Der vorherige Zwischenablagen-Inhalt wurde noch nicht fertig verarbeitet",
                      "Old command list from clipboard content has not been finished compiling"));
        return false;
    }
    const std::optional<std::string> text = Clipboard.Text();
    const TPastedText pasted = SplitPasted(text.value_or(""));
    if (AnswersQuestion(pasted))
        return true;
    if (!pasted.lines.empty())
        return PasteLines(pasted);
    if (IsReadOnly()) {
        // Like typed characters, a line that the output refuses waits for the prompt.
        if (CommandRunning())
            KeepRefusedText(pasted.rest);
        return false;
    }
    BeginAnswer();
    return TPipeEditor::PasteFromClipboard();
}

// A line that is pasted behind what a paused program asks is its answer, as if it were typed there and Enter
// pressed; pasted without a question, it would wait for a prompt, and the program for it.
bool TQvanEditor::AnswersQuestion(const TPastedText& pasted)
{
    if (pasted.lines.size() != 1 || !pasted.rest.empty() || !CommandRunning() || !GetPartialLineShown() ||
        UnendedOutput().empty())
        return false;
    BeginAnswer();
    AppendToInput(pasted.lines.front());
    cmEnter();
    return true;
}

// Every command takes its own prompt, also when the paste comes while another one runs.
bool TQvanEditor::PasteLines(const TPastedText& pasted)
{
    if (GetPromptState() && CursorPos() != InputStart()) {
        Inform(Choose("Bitte setzen Sie den Text-Cursor in eine neue Prompt-Zeile, bevor Sie Text aus der "
                      "Zwischenablage kopieren",
                      "Please place the the text cursor to a new prompt line before copying commands from the "
                      "clipboard"));
        return false;
    }
    if (!std::ranges::all_of(pasted.lines, [this](const std::string& line) { return FitsPipe(line); }))
        return false;

    for (const std::string& line : pasted.lines)
        CommandToBuffer(true, line);
    if (!pasted.rest.empty())
        CommandToBuffer(false, pasted.rest);
    if (GetPromptState()) {
        Pipe().OutputView = this;
        RunNextBufferedCommand();
    }
    return true;
}

} // namespace quorvan
