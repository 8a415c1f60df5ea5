// Commands that wait for their prompts, and the pasted text that they come from.
#include "platform/system/text.h"
#include "shell/qvaned.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace quorvan {

// The clipboard's text as the lines that end in it and the rest behind the last line end.
struct TPastedText {
    std::vector<sys::FullText> lines;
    sys::FullText rest;
};

namespace {

sys::FullText WithoutLineFeeds(sys::FullText piece)
{
    for (std::size_t lineFeed; (lineFeed = piece.text.rfind('\n')) != std::string::npos;)
        piece.Erase(lineFeed, 1);
    return piece;
}

// Line feeds go wherever they stand. Each line loses its own, so that a long paste is not moved once for each.
TPastedText SplitPasted(const sys::FullText& text)
{
    TPastedText pasted;
    std::size_t start = 0;
    for (std::size_t end; (end = text.text.find('\r', start)) != std::string::npos; start = end + 1)
        pasted.lines.push_back(WithoutLineFeeds(text.Substr(start, end - start)));
    pasted.rest = WithoutLineFeeds(text.Substr(start));
    return pasted;
}

} // namespace

void TQvanEditor::CommandToBuffer(bool run, const sys::FullText& text)
{
    FShell->CommandBuffer.push_back({run, text});
    LogWriteln("CommandToBuffer: " + text.text);
}

bool TQvanEditor::RunNextBufferedCommand()
{
    if (FShell->CommandBuffer.empty())
        return false;
    const TCommandBufferNode node = std::move(FShell->CommandBuffer.front());
    FShell->CommandBuffer.pop_front();
    auto& view = static_cast<TQvanEditor&>(OutputView());
    if (!node.Run) {
        LogWriteln("now copying last line of CommandBuffer " + node.Text.text);
        view.AppendToInput(node.Text);
        return false;
    }
    // The commands that follow may rely on one that was refused.
    const bool sent = view.ParseCommand(node.Text);
    if (!sent)
        FShell->CommandBuffer.clear();
    return sent;
}

bool TQvanEditor::ParseCommand(const sys::FullText& text)
{
    LogWriteln("ParseCommand: " + text.text);
    AddToHistory(text);
    return PutCommandToPipe(text);
}

TTextPos TQvanEditor::InsertStreamText(const sys::FullText& buffer, bool mark)
{
    const TScopedValue inserting(FInsertingText, true);
    if (!FReadCommands)
        return TPipeEditor::InsertStreamText(buffer, mark);
    // The commands are read from the text as it was inserted, with its tabs expanded, and so as it is saved
    // again: the next start reads the same commands from it, and each stands behind its prompt as it is shown.
    const int first = CursorLineNo();
    const TTextPos end = TPipeEditor::InsertStreamText(buffer, mark);
    if (const std::optional<sys::FullText> inserted = GetLinesBuffer({first, 1}, ToLinePos(end)))
        ReadBackCommands(inserted->text, ParagraphNumber(first) - 1);
    return end;
}

bool TQvanEditor::PasteFromClipboard()
{
    JumpToPrompt();
    if (PasteForQuestion(Clipboard.FullText().value_or(sys::FullText())))
        return true;
    if (!FShell->CommandBuffer.empty() || !FShell->WaitingInput.empty()) {
        Inform(Choose("Der vorherige Zwischenablagen-Inhalt wurde noch nicht fertig verarbeitet",
                      "Old command list from clipboard content has not been finished compiling"));
        return false;
    }
    const sys::FullText full = Clipboard.FullText().value_or(sys::FullText());
    const std::string& text = full.text;
    // A carriage return as the very last character ends no line of its own.
    const std::size_t lineEnd = text.find('\r');
    if (lineEnd != std::string::npos && lineEnd + 1 < text.size()) {
        const TPastedText pasted = SplitPasted(full);
        return CommandRunning() ? PasteForProgram(pasted) : PasteLines(pasted);
    }
    if (CommandRunning() && (IsReadOnly() || !TakesTyping())) {
        Hold(full.Substr(0, lineEnd));
        return false;
    }
    BeginAnswer();
    return TPipeEditor::PasteFromClipboard();
}

// Every command takes its own prompt.
bool TQvanEditor::PasteLines(const TPastedText& pasted)
{
    if (CursorPos() != InputStart()) {
        Inform(Choose("Bitte setzen Sie den Text-Cursor in eine neue Prompt-Zeile, bevor Sie Text aus der "
                      "Zwischenablage kopieren",
                      "Please place the the text cursor to a new prompt line before copying commands from the "
                      "clipboard"));
        return false;
    }
    if (!std::ranges::all_of(pasted.lines, [this](const sys::FullText& line) { return FitsPipe(line.text); }))
        return false;

    for (const sys::FullText& line : pasted.lines)
        CommandToBuffer(true, line);
    if (!pasted.rest.Empty())
        CommandToBuffer(false, pasted.rest);
    Pipe().OutputView = this;
    RunNextBufferedCommand();
    return true;
}

// The lines are the running program's, one each time it reads, and they are never logged. The first goes on
// behind what was typed for it, as on a terminal.
bool TQvanEditor::PasteForProgram(const TPastedText& pasted)
{
    const std::string typed =
        (TypingOnProgramLine() ? ReadCurrentCommand() : std::string()) + FShell->FastCharBuffer.text;
    const std::span<const sys::FullText> others = std::span(pasted.lines).subspan(1);
    const auto fits = [this](const sys::FullText& line) { return FitsPipe(line.text); };
    if (!FitsPipe(typed + pasted.lines.front().text) || !std::ranges::all_of(others, fits))
        return false;

    sys::FullText first = TakeTypedLine().Append(pasted.lines.front());
    FShell->WaitingInput.push_back({std::move(first), false});
    for (const sys::FullText& line : others)
        FShell->WaitingInput.push_back({line, false});
    Pipe().OutputView = this;
    if (!pasted.rest.Empty())
        Hold(pasted.rest);
    FeedWaitingInput();
    return true;
}

} // namespace quorvan
