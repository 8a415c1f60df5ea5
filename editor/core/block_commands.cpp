// The commands that change the text of the block, and those that change the case of letters.
#include "editor/Editors.h"

#include "editor/text/letter_case.h"

#include <algorithm>

namespace quorvan {
namespace {

// The marked part of one of the block's lines.
TColumnRange MarkedColumns(const TBlock& block, TBlockMode mode, const TLine* line)
{
    const bool columns = mode == bmColumn;
    return {columns || line == block.Begin.Line ? block.Begin.Col : 1,
            columns || line == block.End.Line ? block.End.Col : line->Length() + 1};
}

char ToggledCase(char ch, bool ansi)
{
    // Upper-casing doubles as the test: a character it changes was lower case, and one it leaves
    // alone goes to LowerCaseChar.
    const char upper = UpperCaseChar(ch, ansi);
    return upper != ch ? upper : LowerCaseChar(ch, ansi);
}

} // namespace

bool TEditor::BeginBlockEdit()
{
    if (!BeginEdit() || !HasBlock() || IsBlockReadOnly())
        return false;
    // After this, callers may take Begin.Col as the left edge of a column block and End.Col as the
    // right one. The read-only test above copes with either order itself.
    OrderBlockColumns();
    return true;
}

// A hidden block is only shown, so that the user sees it before the next press of the key acts on it.
bool TEditor::BeginBlockTransfer()
{
    if (!BeginEdit())
        return false;
    if (GetBlockShown())
        return HasBlock();
    ShowBlock();
    return false;
}

void TEditor::CopyBlock()
{
    if (const auto text = BeginBlockTransfer() ? GetBlockBuffer() : std::nullopt)
        InsertTextBuffer(*text, MarkInsertedText());
}

void TEditor::DeleteBlock()
{
    if (BeginEdit())
        DeleteMarkedBlock();
}

// Indenting

bool TEditor::ShiftLine(TLine* line, int col, int distance)
{
    std::string text = GetLineTextOf(line);
    // Since col is at least 1, an empty line leaves here, and text.front() below has a character
    // to look at.
    if (col > line->Length())
        return false;
    // Just the sign of distance counts: one blank goes in or one character comes out. A line at
    // full length is not indented. In a stream block, where col is 1, unindenting takes a blank or
    // nothing; in a column block it takes whatever stands at col.
    if (distance > 0 && line->Length() < kMaxLineLength)
        text.insert(col - 1, 1, ' ');
    else if (distance < 0 && (GetBlockMode() == bmColumn || text.front() == ' '))
        text.erase(col - 1, 1);
    else
        return false;
    StoreLineText(line, text);
    return true;
}

void TEditor::ShiftBlock(int distance)
{
    if (!BeginBlockEdit())
        return;
    TBlock block = GetBlock();
    const bool stream = GetBlockMode() == bmStream;
    const int col = stream ? 1 : block.Begin.Col;
    if (IsReadOnlyAt({LineIndex(block.Begin.Line), col}))
        return;

    SaveLinesUndo(block.Begin.Line, block.End.Line, distance > 0 ? uaIndentBlock : uaUnindentBlock);
    // A stream block that ends at column 1 holds nothing of its last line, so that line is not
    // shifted.
    const TLine* stop = stream && block.End.Col == 1 ? block.End.Line : block.End.Line->Next();
    for (TLine* line = block.Begin.Line; line != stop; line = line->Next()) {
        if (!ShiftLine(line, col, distance) || !stream)
            continue;
        // The ends of a stream block follow their text: on indenting, an end at column 4 moves to
        // 5. A begin at column 1 stays, so the new blank falls inside the block. distance must be
        // +1 or -1 to agree with the one character that ShiftLine moves.
        for (TTextPos* end : {&block.Begin, &block.End}) {
            if (end->Line == line && end->Col > 1)
                end->Col += distance;
        }
    }
    MarkBlock(block);
    LinesModified(block.Begin.Line, block.End.Line);
    SetCursorPos(ToLinePos(GetBlock().Begin));
    RepaintAllViews();
}

void TEditor::IndentBlock()
{
    ShiftBlock(+1);
}

void TEditor::UnindentBlock()
{
    ShiftBlock(-1);
}

// Letter case

void TEditor::ChangeCase(TLine* line, TColumnRange range, TCaseChange change)
{
    std::string text = GetLineTextOf(line);
    // A column block may reach past a short line, so the range is cut at the line's end.
    for (int col = range.begin; col < std::min(range.end, line->Length() + 1); ++col)
        text[col - 1] = change(text[col - 1], GetAnsiDisplay());
    StoreLineText(line, text);
    SetModified(true);
}

void TEditor::ChangeBlockCase(TCaseChange change)
{
    if (!BeginBlockEdit())
        return;
    const TBlock block = GetBlock();
    SaveLinesUndo(block.Begin.Line, block.End.Line);
    for (TLine* line = block.Begin.Line; line != block.End.Line->Next(); line = line->Next())
        ChangeCase(line, MarkedColumns(block, GetBlockMode(), line), change);
    RepaintAllViews();
}

void TEditor::ChangeWordCase(TCaseChange change)
{
    if (!BeginEdit())
        return;
    SaveLinesUndo(FCursorLine, FCursorLine);
    const TColumnRange word = WordAround(FCursorLine, FCursorCol);
    ChangeCase(FCursorLine, {FirstEditableCol(FCursorLine, word), word.end}, change);
    RepaintCurrentLine();
}

void TEditor::UpperCaseBlock()
{
    ChangeBlockCase(UpperCaseChar);
}

void TEditor::LowerCaseBlock()
{
    ChangeBlockCase(LowerCaseChar);
}

void TEditor::UpperCaseWord()
{
    ChangeWordCase(UpperCaseChar);
}

void TEditor::LowerCaseWord()
{
    ChangeWordCase(LowerCaseChar);
}

void TEditor::ToggleCaseChar()
{
    if (!BeginEdit())
        return;
    SaveLinesUndo(FCursorLine, FCursorLine);
    ChangeCase(FCursorLine, {FCursorCol, FCursorCol + 1}, ToggledCase);
    RepaintCurrentLine();
    // Behind the text the range above was empty and the cursor stays. Otherwise it moves on, so
    // that repeated calls work along the line.
    if (FCursorCol <= LineLength(FCursorLine))
        CursorRight();
}

} // namespace quorvan
