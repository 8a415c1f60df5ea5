// The marked block: where it lies, marking it and deleting it.
#include "editor/Editors.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {

// Sets, clamps and shows the mark, but neither orders its ends nor repaints; that is left to the
// callers.
void TEditor::MarkBlock(const TBlock& block)
{
    SetBlock(block);
    ClampBlockColumns();
    SetBlockShown(true);
}

void TEditor::SetBlockMode(TBlockMode mode)
{
    // The shown state is read before MarkBlock turns it on. Marking again matters on a change to
    // stream mode, where columns behind a line's end are pulled back.
    const bool changed = std::exchange(Doc().FBlockMode, mode) != mode || !GetBlockShown();
    MarkBlock(GetBlock());
    if (changed)
        RepaintAllViews();
}

bool TEditor::HasBlock() const
{
    const auto& [begin, end] = GetBlock();
    // A column block without width is empty even when it spans several lines.
    return GetBlockShown() && GetBlock().IsSet() &&
           (GetBlockMode() == bmColumn ? begin.Col != end.Col : begin != end);
}

bool TEditor::IsRangeReadOnly(const TBlock& block) const
{
    // The columns of a column block may stand in either order.
    const int beginCol = GetBlockMode() == bmColumn ? std::min(block.Begin.Col, block.End.Col) : block.Begin.Col;
    return IsReadOnlyAt({LineIndex(block.Begin.Line), beginCol}) || IsReadOnlyAt(ToLinePos(block.End));
}

bool TEditor::IsBlockReadOnly() const
{
    return GetBlock().IsSet() && IsRangeReadOnly(GetBlock());
}

bool TEditor::LineInBlock(const TLine* line) const
{
    const int lineNo = LineIndex(line);
    return GetBlock().IsSet() && lineNo >= LineIndex(GetBlock().Begin.Line) &&
           lineNo <= LineIndex(GetBlock().End.Line);
}

bool TEditor::PosInColumnBlock(TTextPos pos) const
{
    return LineInBlock(pos.Line) && pos.Col >= GetBlock().Begin.Col && pos.Col <= GetBlock().End.Col;
}

bool TEditor::PosInBlock(TTextPos pos) const
{
    if (!HasBlock())
        return false;
    if (GetBlockMode() == bmColumn)
        return PosInColumnBlock(pos);
    return PosBefore(GetBlock().Begin, pos) && PosBefore(pos, GetBlock().End);
}

bool TEditor::PosInBlockNear(TLinePos pos, bool widen) const
{
    if (!HasBlock() || !GetLine(pos.LineNo))
        return false;
    if (GetBlockMode() == bmColumn)
        return PosInColumnBlock(ToTextPos(pos));
    const auto inside = [&](int lineOffset) {
        const TLinePos tried{pos.LineNo + lineOffset, pos.Col};
        return ToLinePos(GetBlock().Begin) <= tried && tried <= ToLinePos(GetBlock().End);
    };
    return inside(0) || (widen && (inside(-1) || inside(+1)));
}

bool TEditor::BlockRowRange(int& fromRow, int& toRow) const
{
    const auto& [begin, end] = GetBlock();
    if (GetBlockMode() != bmColumn || !GetBlock().IsSet() || begin.Line == end.Line)
        return false;
    fromRow = std::min(fromRow, LineIndex(begin.Line) - TopLineNo() + 1);
    toRow = std::max(toRow, LineIndex(end.Line) - TopLineNo() + 1);
    return true;
}

void TEditor::SetBlockBegin(TLine* line, int col)
{
    const TTextPos begin{line, col};
    const TTextPos end = GetBlock().End;
    // An end that would lie before the new begin is dropped, which leaves the mark without one
    // until it is set again. SetBlockEnd treats the begin the same way.
    MarkBlock({begin, PosBefore(end, begin) ? TTextPos{} : end});
    OrderBlockColumns();
}

void TEditor::SetBlockEnd(TLine* line, int col)
{
    const TTextPos begin = GetBlock().Begin;
    const TTextPos end{line, col};
    MarkBlock({PosBefore(end, begin) ? TTextPos{} : begin, end});
    OrderBlockColumns();
}

bool TEditor::ClearBlock()
{
    return std::exchange(Doc().FBlock, {}).IsSet();
}

void TEditor::ClampBlockColumns()
{
    if (GetBlockMode() != bmStream)
        return;
    for (TTextPos* end : {&Doc().FBlock.Begin, &Doc().FBlock.End}) {
        if (end->Line)
            end->Col = std::min({end->Col, end->Line->Length() + 1, kMaxLineLength});
    }
}

bool TEditor::OrderBlockColumns()
{
    auto& [begin, end] = Doc().FBlock;
    if (GetBlockMode() != bmColumn || !GetBlock().IsSet() || begin.Col <= end.Col)
        return false;
    std::swap(begin.Col, end.Col);
    return true;
}

bool TEditor::NormalizeStreamBlock()
{
    auto& [begin, end] = Doc().FBlock;
    if (!GetBlock().IsSet() || !PosBefore(end, begin))
        return false;
    std::swap(begin, end);
    return true;
}

void TEditor::ShiftBlockColumns(TTextPos at, int count)
{
    if (GetBlockMode() != bmStream)
        return;
    for (TTextPos* end : {&Doc().FBlock.Begin, &Doc().FBlock.End}) {
        // An end exactly at the change stays put, so text inserted at the block's begin joins the
        // block and text inserted at its end does not. A deletion cannot pull an end past the
        // change: at column 5 with a count of -4, an end at 7 goes to 5, not 3.
        if (end->Line == at.Line && end->Col > at.Col)
            end->Col = std::max(end->Col + count, at.Col);
    }
    ClampBlockColumns();
}

TTextPos TEditor::CursorMarkPos() const
{
    if (GetBlockMode() == bmColumn)
        return {FCursorLine, FCursorCol};
    // Trailing blanks do not count in stream mode: with "abc" and two blanks in the buffer, a
    // cursor at column 9 gives column 4.
    return {FCursorLine, std::min<int>(FCursorCol, sys::TrimRight(EditBuffer(), " ").size() + 1)};
}

bool TEditor::StartShiftMarking()
{
    const TTextPos cursor = CursorMarkPos();
    auto& [begin, end] = Doc().FBlock;
    if (!GetBlockShown() || !GetBlock().IsSet()) {
        SetBlockShown(true);
        begin = end = cursor;
        return false;
    }
    if (cursor == begin || cursor == end)
        return false;
    // A column block has four corners but stores two. With the cursor on one of the others,
    // swapping the columns makes that corner an end: for corners 2,3 and 6,8 (line, column) and
    // the cursor at 2,8, Begin becomes 2,8 and End 6,3. Whichever way this method returns, one end
    // is at the cursor.
    const bool onOtherCorner = cursor == TTextPos{begin.Line, end.Col} || cursor == TTextPos{end.Line, begin.Col};
    if (GetBlockMode() == bmColumn && onOtherCorner)
        std::swap(begin.Col, end.Col);
    else
        begin = end = cursor;
    return true;
}

void TEditor::SelectWordAt(TLinePos pos)
{
    ClearBlock();
    TLine* line = GetLine(pos.LineNo);
    if (const std::string_view text = LineText(line); !text.empty()) {
        // Blanks alone bound the word. In "foo bar baz", column 6 looks back through "foo b",
        // finds the blank at index 3 and marks columns 5 to 8. On the blank at column 4, the word
        // before it is taken.
        const std::size_t blankBefore = text.substr(0, std::clamp(pos.Col, 1, line->Length()) - 1).rfind(' ');
        const std::size_t start = blankBefore == std::string_view::npos ? 0 : blankBefore + 1;
        const std::size_t stop = std::min(text.find(' ', start), text.size());
        MarkBlock({{line, static_cast<int>(start) + 1}, {line, static_cast<int>(stop) + 1}});
    }
    FMarkedSincePublished = true;
    RepaintAllViews();
}

bool TEditor::DeleteBlockRange(TBlock block)
{
    if (GetBlockMode() == bmColumn && block.Begin.Col > block.End.Col)
        std::swap(block.Begin.Col, block.End.Col);
    if (!HasBlock() || !block.IsSet() || !PosBefore(block.Begin, block.End) || IsRangeReadOnly(block))
        return false;
    SetCursorPos(ToLinePos(block.Begin));
    SaveLinesUndo(block.Begin.Line, block.End.Line);
    if (GetBlockMode() == bmColumn)
        DeleteColumns(block);
    else
        DeleteStream(block);
    // Both kinds of deletion keep the first line, whereas End.Line may be gone, so the mark
    // collapses onto Begin.
    SetBlock({block.Begin, block.Begin});
    SetBlockShown(true);
    RepaintAllViews();
    return true;
}

void TEditor::DeleteColumns(const TBlock& block)
{
    const auto& [begin, end] = block;
    for (TLine* line = begin.Line; line != end.Line->Next(); line = line->Next()) {
        if (line->Length() >= begin.Col)
            StoreLineText(line, line->FullText().Erase(begin.Col - 1, end.Col - begin.Col));
    }
    LinesModified(begin.Line, end.Line);
}

void TEditor::DeleteStream(const TBlock& block)
{
    const auto& [begin, end] = block;
    TLine* line = begin.Line;
    const sys::FullText text =
        CopyFullFromLine(line, 1, begin.Col - 1).Append(CopyFullFromLine(end.Line, end.Col));
    // Read now because end.Line may be removed below; the joined text has to end the way that line
    // did.
    const bool endsParagraph = IsParagraphEnd(end.Line);
    const bool breaksWithoutBlank = IsBreakWithoutBlank(end.Line);
    if (begin.Col == 1 && end.Line != line) {
        // Nothing of the first line is left, so its marker and its output colours go too.
        line->Flags = KeptLineFlags(line->Flags);
        SetAttrList(line, {});
    }
    // For a block within one line, `behind` is line->Next() from the start and nothing is removed.
    for (const TLine* behind = end.Line->Next(); line->Next() != behind;)
        RemoveLine(line->Next());

    TLine* last = StoreOverflowing(line, text).Line;
    // The two remains together can be too long for one line. The first line is then continued,
    // broken without a blank, and the state saved from the old last line goes to the last line
    // written.
    if (last != line) {
        SetParagraphEnd(line, false);
        SetBreakWithoutBlank(line, true);
    }
    SetParagraphEnd(last, endsParagraph);
    SetBreakWithoutBlank(last, breaksWithoutBlank);
    if (last->Next())
        LinesModified(line, last->Next());
    else
        LineModified(line);
}

bool TEditor::DeleteMarkedBlock()
{
    const bool deleted = DeleteBlockRange(GetBlock());
    UpdateScrollBarsAllViews();
    return deleted;
}

} // namespace quorvan
