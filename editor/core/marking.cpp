// Marking the block with keys.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {

std::optional<TLinePos> TEditor::GetBlockBeginPos() const
{
    return GetBlock().Begin.Line ? std::optional(ToLinePos(GetBlock().Begin)) : std::nullopt;
}

std::optional<TLinePos> TEditor::GetBlockEndPos() const
{
    return GetBlock().End.Line ? std::optional(ToLinePos(GetBlock().End)) : std::nullopt;
}

TTextPos TEditor::NearestTextPos(TLinePos pos) const
{
    return {GetLine(std::clamp(pos.LineNo, 1, GetLineCount())), std::clamp(pos.Col, 1, kMaxLineLength)};
}

void TEditor::SetBlockBeginAt(TLinePos pos)
{
    const TTextPos begin = NearestTextPos(pos);
    SetBlockBegin(begin.Line, begin.Col);
    FMarkedSincePublished = true;
    RepaintAllViews();
}

void TEditor::SetBlockEndAt(TLinePos pos)
{
    const TTextPos end = NearestTextPos(pos);
    SetBlockEnd(end.Line, end.Col);
    FMarkedSincePublished = true;
    RepaintAllViews();
}

// Gives a range whose end is the column behind the word. In "ab cd", column 2 gives 1 to 3, and so
// does the blank at column 3, because the word before it touches it. Without a word on either side
// the range is empty.
TColumnRange TEditor::WordAround(const TLine* line, int col) const
{
    const std::string_view text = LineText(line);
    const auto isWordCharAt = [&](int at) {
        return at >= 1 && at <= std::ssize(text) && IsWordChar(text[at - 1]);
    };
    TColumnRange word{col, col};
    while (isWordCharAt(word.begin - 1))
        --word.begin;
    while (isWordCharAt(word.end))
        ++word.end;
    return word;
}

void TEditor::MarkWordAt(TLinePos pos)
{
    ClearBlock();
    TLine* line = GetLine(pos.LineNo);
    if (LineLength(line) > 0) {
        // A column behind the text is moved to the last character, so a position far to the right
        // marks a word that ends the line.
        const TColumnRange word = WordAround(line, std::clamp(pos.Col, 1, LineLength(line)));
        MarkBlock({{line, word.begin}, {line, word.end}});
    }
    FMarkedSincePublished = true;
    RepaintAllViews();
}

void TEditor::MarkLineAt(TLinePos pos)
{
    ClearBlock();
    if (TLine* line = GetLine(pos.LineNo)) {
        // In stream mode the block ends at the start of the next line and so takes in the line
        // end. The last line has no next one, and its block stops behind the text.
        const bool withLineEnd = GetBlockMode() == bmStream && line->Next();
        MarkBlock({{line, 1}, withLineEnd ? TTextPos{line->Next(), 1} : TTextPos{line, LineLength(line) + 1}});
    }
    FMarkedSincePublished = true;
    RepaintAllViews();
}

void TEditor::SelectAll()
{
    int width = LineLength(GetLastLine());
    // A column block has one right edge for its rows, so the longest line sets it; a stream block
    // needs just the length of the last line.
    if (GetBlockMode() == bmColumn) {
        for (const TLine* line = GetFirstLine(); line; line = line->Next())
            width = std::max(width, LineLength(line));
    }
    MarkBlock({{GetFirstLine(), 1}, {GetLastLine(), width + 1}});
    FMarkedSincePublished = true;
    RepaintAllViews();
}

void TEditor::UnmarkBlock()
{
    ClearBlock();
    RepaintAllViews();
}

void TEditor::ChangeBlockShown(bool shown)
{
    SetBlockShown(shown);
    RepaintAllViews();
    // Called here as well because a repaint under an update lock returns before PlaceCaret could
    // report the change.
    EditStateChanged();
}

void TEditor::ToggleBlockMode()
{
    SetBlockMode(GetBlockMode() == bmColumn ? bmStream : bmColumn);
}

template <class Move>
void TEditor::ExtendBlock(Move move)
{
    PushPositionUndo();
    StartShiftMarking();
    // Must be known before the move, while the cursor still sits on one end. With a block from 3
    // to 7 and the cursor at 7, a step left moves the end to 6.
    const bool beginFollows = GetBlock().Begin == CursorMarkPos();
    move();
    // Read after the move, which may itself change the block. The end that follows the cursor can
    // cross the other one here.
    TBlock block = GetBlock();
    (beginFollows ? block.Begin : block.End) = CursorMarkPos();
    SetBlock(block);
    NormalizeStreamBlock();
    OrderBlockColumns();
    SetBlockShown(true);
    FMarkedSincePublished = true;
    RepaintAllViews();
}

void TEditor::SelectByStep(TCursorStep step)
{
    ExtendBlock([&] { (this->*step)(); });
}

void TEditor::SelectTo(TLinePos pos)
{
    ExtendBlock([&] { SetCursorPos({pos.LineNo, std::min(pos.Col, kMaxLineLength)}); });
}

// Column blocks do not wrap, as their edges are columns. On the first line a step that would wrap
// does nothing and leaves no undo entry.
void TEditor::SelectLeft()
{
    if (GetBlockMode() == bmColumn || !WrapsToPreviousLine())
        SelectByStep(&TEditor::MoveCursorLeft);
    else if (FCursorLine->Prev())
        SelectByStep(&TEditor::StepToPreviousLineEnd);
}

void TEditor::SelectRight()
{
    if (GetBlockMode() == bmColumn || !WrapsToNextLine())
        SelectByStep(&TEditor::MoveCursorRight);
    else if (FCursorLine->Next())
        SelectByStep(&TEditor::StepToNextLineStart);
}

} // namespace quorvan
