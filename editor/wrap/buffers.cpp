/*
 * Copies a block out of wrapped text and inserts text into it. Copying joins lines that were only
 * wrapped, so the result has line ends just where paragraphs end. Inserting cuts the cursor line
 * in two, appends the broken text piece by piece, puts the cut-off tail behind it and then moves
 * the block along. InsertTextBuffer re-wraps the paragraphs at both ends afterwards.
 */
#include "editor/WrapEd.h"
#include "editor/text/line_breaking.h"

namespace quorvan {
namespace {

// The text from `from` to the end of its line now begins at `to`. A block that ends at `from` stays in front.
TBlock FollowTail(TBlock block, TTextPos from, TTextPos to)
{
    const auto follow = [&](TTextPos& pos) { pos = {to.Line, to.Col + pos.Col - from.Col}; };
    // An end exactly at the cut does not move, and then neither does a beginning there. A block
    // that begins before the cut and ends behind it grows over the inserted text.
    const bool endStays = block.End.Line == from.Line && block.End.Col <= from.Col;
    if (block.Begin.Line == from.Line && block.Begin.Col >= from.Col && !endStays)
        follow(block.Begin);
    if (block.End.Line == from.Line && !endStays)
        follow(block.End);
    return block;
}

} // namespace

std::optional<sys::FullText> TWrapEditor::GetBlockBuffer()
{
    const TBlock& block = GetBlock();
    if (GetBlockMode() == bmColumn || !block.IsSet() || LineIndex(block.Begin.Line) >= LineIndex(block.End.Line))
        return TEditor::GetBlockBuffer();

    // Growing step by step would copy a long text several times.
    std::size_t size = block.End.Col;
    for (const TLine* line = block.Begin.Line; line != block.End.Line; line = line->Next())
        size += line->Length() + kLineEnd.size();
    sys::FullText buffer;
    buffer.text.reserve(size);

    // Only the first line is entered in the middle. If the block begins behind that line's text,
    // the line adds no characters.
    int skipped = block.Begin.Col - 1;
    for (const TLine* line = block.Begin.Line; line != block.End.Line; line = line->Next(), skipped = 0) {
        // A hyphen that wrapping put at the cut is not part of the text, so it is left out when
        // the halves of the word meet again.
        const int length = line->Length() - (IsHyphenated(line) ? 1 : 0);
        if (skipped < length && line->HasStandIns())
            buffer.Append(line->FullText().Substr(skipped, length - skipped));
        else if (skipped < length)
            buffer.text += line->Text().substr(skipped, length - skipped);
        if (IsParagraphEnd(line))
            buffer.text += kLineEnd;
    }
    buffer.Append(CopyFullFromLine(block.End.Line, 1, block.End.Col - 1));
    return buffer;
}

// The first and the last line keep the text around the cursor, and may be left longer than the wrap column.
TTextPos TWrapEditor::InsertStreamText(const sys::FullText& buffer, bool mark)
{
    UpdateWrapColumn(FCursorLine);
    if (buffer.Empty())
        return {};
    FlushEditBuffer();
    const TTextPos begin{FCursorLine, FCursorCol};
    // Flags and tail are saved before the line is cut, since the pieces below give the line a new
    // ending.
    const std::uint32_t tailFlags = begin.Line->Flags;
    const sys::FullText tail = CopyFullFromLine(begin.Line, begin.Col);
    AssignLineText(begin.Line, CopyFullFromLine(begin.Line, 1, begin.Col - 1));

    TLine* line = begin.Line;
    BreakText(buffer, FWrapColumn, [&](sys::FullText text, TLineEnding ending) {
        const char lastChar = text.text.empty() ? '\n' : text.text.back();
        if (ending == TLineEnding::CrLf && !text.text.empty()) {
            std::string prepared = text.text;
            PrepareInsertedLine(prepared, line == begin.Line);
            if (prepared != text.text)
                text = sys::FullText(prepared, sys::CarryStandIns(text, prepared));
        }
        // The piece may have gone into a new line, so the flags below must be set on the line
        // returned.
        line = AppendToParagraph(line, text);
        if (ending == TLineEnding::EndOfText)
            return;
        const bool wrapped = ending == TLineEnding::Wrapped;
        SetParagraphEnd(line, !wrapped && EndsParagraph(lastChar));
        SetBreakWithoutBlank(line, wrapped && lastChar != ' ');
        line = InsertLineAfter(line);
    });
    // Taken before the tail is appended, so it marks the end of the inserted text.
    const TTextPos end{line, line->Length() + 1};
    line = AppendToParagraph(line, tail);
    SetWrapFlags(line, tailFlags);

    if (GetBlockMode() == bmStream) {
        // Counted back from the line's end, because the tail may have moved to a new line. With a
        // length of 20 and a tail of 6, it begins at column 15.
        const TTextPos tailBegin{line, line->Length() + 1 - static_cast<int>(tail.Size())};
        SetBlock(mark ? TBlock{begin, end} : FollowTail(GetBlock(), begin, tailBegin));
    }
    MarkBlock(GetBlock());
    UpdateScrollBarsAllViews();
    LinesModified(begin.Line, line);
    SetModified(true);
    return end;
}

// Text for which the line has no room goes into a new line behind it. Gives the line that took the text.
TLine* TWrapEditor::AppendToParagraph(TLine* line, const sys::FullText& text)
{
    // An empty line takes the text whatever its length, so no empty line is left in front of it.
    if (line->Length() > 0 && line->Length() + static_cast<int>(text.Size()) >= kMaxLineLength) {
        SetSoftBreak(line);
        line = InsertLineAfter(line);
    }
    if (line->Length() == 0)
        AssignLineText(line, text);
    else
        AssignLineText(line, line->FullText().Append(text));
    return line;
}

void TWrapEditor::InsertTextBuffer(const sys::FullText& buffer, bool mark)
{
    const int firstLineNo = CursorLineNo();
    const int linesBehind = GetLineCount() - firstLineNo;
    TEditor::InsertTextBuffer(buffer, mark);

    const TLine* const last = GetLine(GetLineCount() - linesBehind);
    // The lower paragraph goes first. Wrapping the upper one could change the number of lines and
    // shift the lower one.
    WrapParagraph(std::max(LineIndex(ParagraphFirstLine(last)), firstLineNo));
    WrapParagraph(firstLineNo);
}

} // namespace quorvan
