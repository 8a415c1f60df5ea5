// Moving the block to the cursor. A move is worked out first, and is made only when every line of it fits.
#include "editor/Editors.h"

#include <algorithm>
#include <utility>

namespace quorvan {
namespace {

struct LineChange {
    TLine* line;
    sys::FullText text;
};

// What a move will write, held back until every line is known to fit. `block` is the mark after
// the move; with carriesLines, its End still names a line that CarryLines is going to replace.
struct StreamMove {
    std::vector<LineChange> changes;
    TBlock block;
    bool carriesLines = false; // the block's lines but the first go behind the cursor line
};

// Filled with blanks where the line ends too early.
sys::FullText Between(const TLine* line, int beginCol, int endCol)
{
    sys::FullText text = line->FullText();
    // Resize cuts as well as pads: for "abc", columns 2 to 6 give "bc" and two blanks, endCol
    // itself being left out.
    text.Resize(endCol - 1, ' ');
    return text.Substr(beginCol - 1);
}

sys::FullText Head(TTextPos pos)
{
    return Between(pos.Line, 1, pos.Col);
}

sys::FullText Tail(TTextPos pos)
{
    // The limit makes a position behind the line's end yield an empty tail.
    return pos.Line->FullText().Substr(std::min(pos.Col - 1, pos.Line->Length()));
}

StreamMove MoveOneLine(const TBlock& block, TTextPos cursor)
{
    const auto [begin, end] = block;
    const sys::FullText marked = Between(begin.Line, begin.Col, end.Col);
    StreamMove move;
    int col = cursor.Col;
    if (cursor.Line != begin.Line) {
        move.changes = {{begin.Line, Head(begin) + Tail(end)},
                        {cursor.Line, Head(cursor) + marked + Tail(cursor)}};
    } else if (cursor.Col < begin.Col) {
        const sys::FullText passed = Between(cursor.Line, cursor.Col, begin.Col);
        move.changes = {{cursor.Line, Head(cursor) + marked + passed + Tail(end)}};
    } else {
        // The text between block and cursor slides left into the gap. In "abcdef" with "bc" marked
        // and the cursor at column 6, the line becomes "adebcf" and the block starts at 6 - 2 = 4.
        const sys::FullText passed = Between(cursor.Line, end.Col, cursor.Col);
        move.changes = {{cursor.Line, Head(begin) + passed + marked + Tail(cursor)}};
        col -= end.Col - begin.Col;
    }
    move.block = {{cursor.Line, col}, {cursor.Line, col + end.Col - begin.Col}};
    return move;
}

StreamMove MoveSeveralLines(const TBlock& block, TTextPos cursor)
{
    const auto [begin, end] = block;
    StreamMove move;
    move.block = {cursor, end};
    if (cursor.Line == begin.Line) {
        const sys::FullText passed = Between(cursor.Line, cursor.Col, begin.Col);
        move.changes = {{begin.Line, Head(cursor) + Tail(begin)}, {end.Line, Head(end) + passed + Tail(end)}};
    } else if (cursor.Line == end.Line) {
        const sys::FullText passed = Between(cursor.Line, end.Col, cursor.Col);
        move.changes = {{begin.Line, Head(begin) + passed + Tail(begin)}, {end.Line, Head(end) + Tail(cursor)}};
        move.block.Begin = {begin.Line, begin.Col + cursor.Col - end.Col};
    } else {
        // The cursor's line is split around the block, and what remains of the block's first and
        // last lines is joined. Moving "cd", "ef" out of "abcd", "efgh" into "xy" at column 2
        // gives "xcd", "abgh" and "efy", and the last of these must still be carried behind "xcd".
        move.changes = {{cursor.Line, Head(cursor) + Tail(begin)},
                        {begin.Line, Head(begin) + Tail(end)},
                        {end.Line, Head(end) + Tail(cursor)}};
        move.carriesLines = true;
    }
    return move;
}

bool Fits(const LineChange& change)
{
    return std::cmp_less_equal(change.text.Size(), kMaxLineLength);
}

} // namespace

void TEditor::MoveBlock()
{
    if (!BeginBlockTransfer() || IsBlockReadOnly())
        return;
    FlushEditBuffer();
    if (GetBlockMode() == bmColumn)
        MoveColumnBlock();
    else
        MoveStreamBlock();
}

TLine* TEditor::CarryLines(TLine* first, TLine* last, TLine* behind)
{
    const int count = LineDistance(first, last);
    TLine* source = first;
    // Everything is copied before anything is removed, and the markers are pointed at the copies,
    // so that they do not refer to lines the second loop takes away.
    for (int copied = 0; copied < count; ++copied, source = source->Next()) {
        behind = InsertLineAfter(behind);
        AssignLineText(behind, source->FullText());
        SetAttrList(behind, source->AttrList());
        behind->Flags = source->Flags;
        std::ranges::replace(Doc().FMarkerLines, source, behind);
    }
    // Works upwards from the last line, relying on RemoveLine to return the line above the removed
    // one.
    for (int removed = 0; removed < count; ++removed)
        last = RemoveLine(last);
    return behind;
}

void TEditor::MoveStreamBlock()
{
    const TBlock block = GetBlock();
    const TTextPos cursor{FCursorLine, FCursorCol};
    const bool upwards = PosBefore(cursor, block.Begin);
    if (!upwards && !PosBefore(block.End, cursor))
        return;
    StreamMove move =
        block.Begin.Line == block.End.Line ? MoveOneLine(block, cursor) : MoveSeveralLines(block, cursor);
    if (!std::ranges::all_of(move.changes, Fits)) {
        BeepLineFull();
        return;
    }

    const int firstLineNo = LineIndex(upwards ? cursor.Line : block.Begin.Line);
    const int lastLineNo = LineIndex(upwards ? block.End.Line : cursor.Line);
    SaveLinesUndo(GetLine(firstLineNo), GetLine(lastLineNo));
    for (const LineChange& change : move.changes)
        StoreLineText(change.line, change.text);
    // Comes after the texts are stored, so that the copies take the new ones.
    if (move.carriesLines)
        move.block.End.Line = CarryLines(block.Begin.Line->Next(), block.End.Line, cursor.Line);
    MarkBlock(move.block);
    LinesModified(GetLine(firstLineNo), GetLine(lastLineNo));
    SetCursorPos(ToLinePos(GetBlock().Begin));
    FinishLineCountChange();
}

bool TEditor::ColumnBlockFitsAt(TLinePos target) const
{
    const TBlock& block = GetBlock();
    const int width = block.End.Col - block.Begin.Col;
    const int height = LineDistance(block.Begin.Line, block.End.Line);
    for (int lineNo = target.LineNo; lineNo < target.LineNo + height; ++lineNo) {
        const TLine* line = GetLine(lineNo);
        int length = LineLength(line);
        // Leaves out what the line will lose when the block is deleted: with the block at columns
        // 5 to 8, a line of length 6 loses 2 characters.
        if (line && LineInBlock(line))
            length -= std::clamp(length - block.Begin.Col + 1, 0, width);
        if (std::max(length, target.Col - 1) + width > kMaxLineLength)
            return false;
    }
    return true;
}

void TEditor::MoveColumnBlock()
{
    const auto text = GetBlockBuffer();
    if (!text)
        return;
    const TBlock block = GetBlock();
    TLinePos target = CursorPos();
    if (FCursorLine == block.Begin.Line && target.Col >= block.Begin.Col) {
        if (target.Col < block.End.Col)
            return;
        // Deleting the block pulls the text behind it to the left: with the block at columns 3 to
        // 6, a target at 9 becomes 6.
        target.Col -= block.End.Col - block.Begin.Col;
    }
    if (!ColumnBlockFitsAt(target)) {
        BeepLineFull();
        return;
    }
    DeleteBlock();
    GotoPosition(target);
    InsertColumnText(*text);
}

} // namespace quorvan
