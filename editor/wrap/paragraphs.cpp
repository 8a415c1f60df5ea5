#include "editor/WrapEd.h"
#include "editor/text/line_breaking.h"

namespace quorvan {

void TWrapEditor::TakeParagraphEnd(TLine* line)
{
    if (line)
        SetWrapFlags(line, line->Next() ? line->Next()->Flags : 0);
}

void TWrapEditor::SetParagraphEnd(TLine* line, bool isEnd)
{
    if (!line || IsParagraphEnd(line) == isEnd)
        return;
    line->SetFlag(lfContinued, !isEnd);
    ParagraphIndex().ForgetFrom(LineIndex(line));
}

void TWrapEditor::SetBreakWithoutBlank(TLine* line, bool value)
{
    if (line)
        line->SetFlag(lfBreakNoBlank, value);
}

// The line now ends like one with these flags.
void TWrapEditor::SetWrapFlags(TLine* line, std::uint32_t flags)
{
    SetParagraphEnd(line, (flags & lfContinued) == 0);
    SetBreakWithoutBlank(line, (flags & lfBreakNoBlank) != 0);
}

void TWrapEditor::SetSoftBreak(TLine* line)
{
    SetParagraphEnd(line, false);
    SetBreakWithoutBlank(line, !line->Text().ends_with(' '));
}

// A soft hyphen that only happens to stand where a word was cut is a character like any other.
bool TWrapEditor::IsHyphenated(const TLine* line) const
{
    return !IsParagraphEnd(line) && !IsBreakWithoutBlank(line) && line->Text().ends_with(kSoftHyphen);
}

TLine* TWrapEditor::ParagraphFirstLine(const TLine* line) const
{
    while (line && !IsParagraphEnd(line->Prev()))
        line = line->Prev();
    return GetLine(LineIndex(line));
}

TLine* TWrapEditor::ParagraphLastLine(const TLine* line) const
{
    while (!IsParagraphEnd(line) && line->Next())
        line = line->Next();
    return GetLine(LineIndex(line));
}

int TWrapEditor::ParagraphNumber(int lineNo) const
{
    return ParagraphIndex().ParagraphOf(Doc().FLines, lineNo);
}

TLinePos TWrapEditor::ParagraphStartPos(int paragraph) const
{
    return {std::max(ParagraphIndex().FirstLineOf(Doc().FLines, paragraph), 1), 1};
}

int TWrapEditor::ParagraphColumn(TTextPos pos) const
{
    int column = pos.Col;
    for (const TLine* line = ParagraphFirstLine(pos.Line); line != pos.Line; line = line->Next())
        column += line->Length();
    return column;
}

TLinePos TWrapEditor::LogicalToLinePos(int paragraph, int column) const
{
    const TLine* line = GetLine(ParagraphStartPos(paragraph).LineNo);
    for (; column > line->Length() && !IsParagraphEnd(line) && line->Next(); line = line->Next())
        column -= line->Length();
    return {LineIndex(line), column};
}

TLine* TWrapEditor::InsertLineAfter(TLine* line)
{
    ParagraphIndex().ForgetFrom(LineIndex(line));
    MovePendingLines(LineIndex(line), 1);
    return TEditor::InsertLineAfter(line);
}

TLine* TWrapEditor::InsertLinesAfter(TLine* line, int count)
{
    ParagraphIndex().ForgetFrom(LineIndex(line));
    MovePendingLines(LineIndex(line), count);
    return TEditor::InsertLinesAfter(line, count);
}

TLine* TWrapEditor::RemoveLine(TLine* line)
{
    // A stretch must not begin behind the end of the text, so the line before this one counts as changed.
    const int lineNo = LineIndex(line);
    const int lineCount = GetLineCount();
    TLine* const previous = TEditor::RemoveLine(line);
    ParagraphIndex().ForgetFrom(lineNo - 1);
    if (GetLineCount() < lineCount)
        MovePendingLines(lineNo, -1);
    return previous;
}

void TWrapEditor::LineLeaving(TLine* line, TLine* heir)
{
    TEditor::LineLeaving(line, heir);
    if (FBlockMoveSource.Line == line)
        FBlockMoveSource = {heir, 1};
    // Forgotten while the line is still there, so that no later line at its address passes for it.
    if (FShownWrap.top == line || FShownWrap.cursor == line)
        FShownWrap = {};
}

// One empty line ends its paragraph, and has nothing to re-wrap.
TLine* TWrapEditor::RemoveAllLines()
{
    TLine* const heir = TEditor::RemoveAllLines();
    ParagraphIndex().ForgetFrom(0);
    TWrapEditor& owner = WrapOwner();
    owner.FPendingRewrap.clear();
    if (owner.FSliceTimer)
        owner.FSliceTimer->Stop();
    return heir;
}

void TWrapEditor::AllLinesLeaving(TLine* heir)
{
    TEditor::AllLinesLeaving(heir);
    if (FBlockMoveSource.Line)
        FBlockMoveSource = {heir, 1};
    FShownWrap = {};
}

TParagraphIndex& TWrapEditor::ParagraphIndex() const
{
    return static_cast<const TWrapEditor*>(FDocOwner)->FParagraphIndex;
}

} // namespace quorvan
