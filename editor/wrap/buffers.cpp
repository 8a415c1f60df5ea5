#include "editor/WrapEd.h"
#include "editor/text/line_breaking.h"

namespace quorvan {

std::optional<std::string> TWrapEditor::GetBlockBuffer()
{
    const TBlock& block = GetBlock();
    if (GetBlockMode() == bmColumn || !block.IsSet() || LineIndex(block.Begin.Line) >= LineIndex(block.End.Line))
        return TEditor::GetBlockBuffer();

    std::string buffer;
    int col = block.Begin.Col;
    for (const TLine* line = block.Begin.Line; line != block.End.Line; line = line->Next, col = 1) {
        const std::string text = CopyFromLine(line, col);
        buffer.append(text, 0, text.size() - (!text.empty() && IsHyphenated(line) ? 1 : 0));
        if (IsParagraphEnd(line))
            buffer += kLineEnd;
    }
    buffer += CopyFromLine(block.End.Line, 1, block.End.Col - 1);
    return buffer;
}

// The first and the last line keep the text around the cursor, and may be left longer than the wrap column.
TTextPos TWrapEditor::InsertStreamText(std::string_view buffer, bool mark)
{
    UpdateWrapColumn(FCursorLine);
    if (buffer.empty())
        return {};
    FlushEditBuffer();
    const TTextPos begin{FCursorLine, FCursorCol};
    const std::uint32_t tailFlags = begin.Line->Flags;
    const std::string tail = CopyFromLine(begin.Line, begin.Col);
    AssignLineText(begin.Line, CopyFromLine(begin.Line, 1, begin.Col - 1));

    TLine* line = begin.Line;
    BreakText(buffer, FWrapColumn, [&](std::string text, TLineEnding ending) {
        const char lastChar = text.empty() ? '\n' : text.back();
        if (ending == TLineEnding::CrLf && !text.empty())
            PrepareInsertedLine(text, line == begin.Line);
        line = AppendToParagraph(line, text);
        if (ending == TLineEnding::EndOfText)
            return;
        const bool wrapped = ending == TLineEnding::Wrapped;
        SetParagraphEnd(line, !wrapped && EndsParagraph(lastChar));
        SetBreakWithoutBlank(line, wrapped && lastChar != ' ');
        line = InsertLineAfter(line);
    });
    const TTextPos end{line, line->Length() + 1};
    line = AppendToParagraph(line, tail);
    SetWrapFlags(line, tailFlags);

    MarkBlock(mark && GetBlockMode() == bmStream ? TBlock{begin, end} : GetBlock());
    UpdateScrollBarsAllViews();
    LinesModified(begin.Line, line);
    SetModified(true);
    return end;
}

// Text for which the line has no room goes into a new line behind it. Gives the line that took the text.
TLine* TWrapEditor::AppendToParagraph(TLine* line, std::string_view text)
{
    if (line->Length() > 0 && line->Length() + std::ssize(text) >= kMaxLineLength) {
        SetSoftBreak(line);
        line = InsertLineAfter(line);
    }
    AssignLineText(line, GetLineTextOf(line).append(text));
    return line;
}

void TWrapEditor::InsertTextBuffer(std::string_view buffer, bool mark)
{
    const int firstLineNo = CursorLineNo();
    const int linesBehind = GetLineCount() - firstLineNo;
    TEditor::InsertTextBuffer(buffer, mark);

    const TLine* const last = GetLine(GetLineCount() - linesBehind);
    WrapParagraph(std::max(LineIndex(ParagraphFirstLine(last)), firstLineNo));
    WrapParagraph(firstLineNo);
}

} // namespace quorvan
