#include "editor/WrapEd.h"
#include "editor/text/line_breaking.h"

namespace quorvan {
namespace {

// The text from `from` to the end of its line now begins at `to`. A block that ends at `from` stays in front.
TBlock FollowTail(TBlock block, TTextPos from, TTextPos to)
{
    const auto follow = [&](TTextPos& pos) { pos = {to.Line, to.Col + pos.Col - from.Col}; };
    const bool endStays = block.End.Line == from.Line && block.End.Col <= from.Col;
    if (block.Begin.Line == from.Line && block.Begin.Col >= from.Col && !endStays)
        follow(block.Begin);
    if (block.End.Line == from.Line && !endStays)
        follow(block.End);
    return block;
}

} // namespace

std::optional<std::string> TWrapEditor::GetBlockBuffer()
{
    const TBlock& block = GetBlock();
    if (GetBlockMode() == bmColumn || !block.IsSet() || LineIndex(block.Begin.Line) >= LineIndex(block.End.Line))
        return TEditor::GetBlockBuffer();

    // Growing step by step would copy a long text several times.
    std::size_t size = block.End.Col;
    for (const TLine* line = block.Begin.Line; line != block.End.Line; line = line->Next)
        size += line->Length() + kLineEnd.size();
    std::string buffer;
    buffer.reserve(size);

    int skipped = block.Begin.Col - 1;
    for (const TLine* line = block.Begin.Line; line != block.End.Line; line = line->Next, skipped = 0) {
        const int length = line->Length() - (IsHyphenated(line) ? 1 : 0);
        if (skipped < length)
            buffer += line->Text().substr(skipped, length - skipped);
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

    if (GetBlockMode() == bmStream) {
        const TTextPos tailBegin{line, line->Length() + 1 - static_cast<int>(tail.size())};
        SetBlock(mark ? TBlock{begin, end} : FollowTail(GetBlock(), begin, tailBegin));
    }
    MarkBlock(GetBlock());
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
    if (line->Length() == 0)
        AssignLineText(line, text);
    else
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
