// The commands that edit at the cursor.
//
// IsReadOnly answers for the cursor only. A derived class may protect part of the text, so a command that reaches
// to the left of the cursor or into another line also asks about that place.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {
namespace {

// Columns count from 1 and only spaces are blanks: "  ab" gives 3, while an empty or all-blank
// text gives nullopt, which callers replace with their own fallback.
std::optional<int> FirstNonBlankColumn(std::string_view text)
{
    const std::size_t offset = text.find_first_not_of(' ');
    return offset == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(offset) + 1);
}

// The column in which the nearest line above `line` begins that is indented less than `col`.
int OuterIndentColumn(const TLine* line, int col)
{
    // Once col is 2 or less, the only smaller column is 1, so the walk is skipped.
    for (line = line->Prev(); line && col > 2; line = line->Prev()) {
        const auto indent = FirstNonBlankColumn(line->Text());
        // Blank lines have no indent and are passed over. With col 5 and lines above that begin in
        // columns 7 and 3, the result is 3.
        if (indent && *indent < col)
            return *indent;
    }
    return 1;
}

} // namespace

// Commands call this before they change anything. A refused edit is not counted towards the
// automatic save.
bool TEditor::BeginEdit()
{
    if (IsReadOnly())
        return false;
    CountEditForAutoSave();
    return true;
}

// Moves the start of the range past protected columns. If all of them are protected the result is
// range.end, so a caller that subtracts gets a count of 0 and deletes nothing.
int TEditor::FirstEditableCol(const TLine* line, TColumnRange range) const
{
    while (range.begin < range.end && IsReadOnlyAt({LineIndex(line), range.begin}))
        ++range.begin;
    return range.begin;
}

// Lets Delete and Backspace take the block instead of a character. With a read-only block they
// fall through to their ordinary action at the cursor.
bool TEditor::KeyDeletesBlock() const
{
    return TypeReplacesBlock() && HasBlock() && !IsBlockReadOnly();
}

// Callers read the cursor line and column only after this, since deleting the block can move the
// cursor.
void TEditor::DeleteReplacedBlock()
{
    if (TypeReplacesBlock())
        DeleteMarkedBlock();
}

void TEditor::ShowLineTooLong()
{
    ShowError(MessageText(TText::LineTooLong) + ".");
}

void TEditor::FinishLineCountChange()
{
    ClampBlockColumns();
    UpdateScrollBarsAllViews();
    RepaintAllViews();
}

void TEditor::ToggleInsertMode()
{
    SetInsertMode(!FInsertMode);
}

// Breaking and joining lines

TLine* TEditor::BreakLineAtCursor(int indent)
{
    TLine* upper = FCursorLine;
    // Both halves are copied before either line is stored, because storing the head in the upper
    // line drops the tail from it.
    const sys::FullText head = upper->FullText().Substr(0, FCursorCol - 1);
    const sys::FullText tail = CopyFullFromLine(upper, FCursorCol);
    TLine* lower = InsertLineAfter(upper);

    if (GetBlockMode() == bmStream) {
        TBlock block = GetBlock();
        // Block ends to the right of the cursor travel with the tail. With the cursor in column 5
        // and an indent of 2, an end in column 8 lands in column 8 - 4 + 2 = 6. An end exactly at
        // the cursor stays on the upper line.
        for (TTextPos* end : {&block.Begin, &block.End}) {
            if (end->Line == upper && end->Col > FCursorCol)
                *end = {lower, end->Col - (FCursorCol - 1) + indent};
        }
        SetBlock(block);
    }
    StoreLineText(upper, head);
    StoreLineText(lower, sys::FullText(std::string(indent, ' ')).Append(tail));
    return lower;
}

void TEditor::NewLine()
{
    if (!BeginEdit())
        return;
    DeleteReplacedBlock();
    TLine* upper = FCursorLine;
    SaveLinesUndo(upper, upper, uaNewLine);

    const bool autoIndent = HasEditOption(eoAutoIndent);
    // Only the text left of the cursor decides the indent. If that is all blank, the fallback is
    // the cursor column: a cursor in column 5 gives 4 blanks, so the tail keeps its column.
    const auto indentCol = FirstNonBlankColumn(EditBuffer().substr(0, FCursorCol - 1));
    TLine* lower = BreakLineAtCursor(autoIndent ? indentCol.value_or(FCursorCol) - 1 : 0);
    SetCursorLine(lower);
    StepToColumnFromLeftEdge(autoIndent ? NextTabColumn(indentCol ? upper : lower, 1) : 1);
    LinesModified(upper, lower);
    FinishLineCountChange();
}

void TEditor::SplitLine()
{
    if (!BeginEdit())
        return;
    SaveLinesUndo(FCursorLine, FCursorLine, uaSplitLine);
    TLine* lower = BreakLineAtCursor(0);
    if (LineLength(lower) == 0)
        CursorToLineEnd();
    // On the last visible row the new line would appear below the window, so the view moves down
    // by one. With a single row that would push the cursor line itself out of sight.
    if (CursorRow() == FVisibleRows && FVisibleRows > 1)
        SetTopLine(FTopLine->Next());
    LinesModified(FCursorLine, lower);
    FinishLineCountChange();
}

// Appends the next line, without its first `dropped` characters, to the first col - 1 characters
// of the cursor line. Callers check the length and save the undo first.
void TEditor::PullUpNextLine(int col, int dropped)
{
    TLine* next = FCursorLine->Next();
    TBlock block = GetBlock();
    // Block ends must leave the next line before it is removed, or they would point to a line that
    // is gone. With col 6 and dropped 2, an end in column 5 moves to 5 + 3 = 8; one inside the
    // dropped part moves to col.
    for (TTextPos* end : {&block.Begin, &block.End}) {
        if (end->Line != next)
            continue;
        end->Line = FCursorLine;
        if (GetBlockMode() == bmStream)
            end->Col = col - 1 + std::max(end->Col - dropped, 1);
    }
    SetBlock(block);

    SetEditBuffer(CopyFullFromLine(FCursorLine, 1, col - 1).Append(CopyFullFromLine(next, dropped + 1)));
    TakeParagraphEnd(FCursorLine);
    RemoveLine(next);
    LineModified(FCursorLine);
    FinishLineCountChange();
}

// The joins use this as the number of leading characters to drop from the line pulled up.
int TEditor::PrefixLength(const TLine* line) const
{
    std::string text = GetLineTextOf(line);
    return StripPrefix(line, text);
}

void TEditor::JoinNextLine(int dropped)
{
    TLine* next = FCursorLine->Next();
    if (!next || IsReadOnlyAt({LineIndex(next), 1}))
        return;
    if (FCursorCol + LineLength(next) > kMaxLineLength) {
        ShowLineTooLong();
        return;
    }
    SaveLinesUndo(FCursorLine, next);
    PullUpNextLine(FCursorCol, dropped);
}

// False means only that the joined line would be too long; a join that is not allowed also returns
// true, so Backspace shows no error for it. Lengths of 200 and 55 still join, 200 and 56 do not.
bool TEditor::JoinPreviousLine()
{
    FlushEditBuffer();
    TLine* previous = FCursorLine->Prev();
    const int col = LineLength(previous) + 1;
    if (!previous || IsReadOnlyAt({LineIndex(previous), col}))
        return true;
    if (LineLength(previous) + LineLength(FCursorLine) > kMaxLineLength)
        return false;
    SaveLinesUndo(previous, FCursorLine);
    // PullUpNextLine works from the cursor line, so the cursor has to move up first.
    StepToPreviousLineEnd();
    PullUpNextLine(col, PrefixLength(previous->Next()));
    return true;
}

// Deleting

void TEditor::DeleteAtCursor(int count)
{
    DeleteText(FCursorCol, count);
    ShiftBlockColumns({FCursorLine, FCursorCol}, -count);
    RepaintCurrentLine();
}

void TEditor::DeleteLine()
{
    if (IsReadOnlyAt({CursorLineNo(), 1}) || !BeginEdit())
        return;
    SaveLinesUndo(FCursorLine, FCursorLine, uaDeleteLine);
    // The last line is emptied rather than removed, so the document keeps at least one line.
    if (FCursorLine->Next())
        RemoveLine(FCursorLine);
    else
        StoreLineText(FCursorLine, "");
    CursorToLineStart();
    SetModified(true);
    LineModified(FCursorLine->Prev() ? FCursorLine->Prev() : FCursorLine);
    FinishLineCountChange();
}

void TEditor::DeleteToLineEnd()
{
    if (!BeginEdit())
        return;
    SaveLinesUndo(FCursorLine, FCursorLine);
    SetModified(true);
    // Length 10 with the cursor in column 4 deletes 7 characters. A cursor beyond the end would
    // give a negative count, hence the 0.
    DeleteAtCursor(std::max(LineLength(FCursorLine) - FCursorCol + 1, 0));
}

int TEditor::WordDeleteLength() const
{
    if (FWordDeleteCount > 0)
        return FWordDeleteCount;
    // At least one character goes, even where no word lies under the cursor. For "foo  bar" from
    // column 1 the word ends before column 4 and two blanks follow, so 5 are deleted.
    const int wordEnd = std::max(WordAround(FCursorLine, FCursorCol).end, FCursorCol + 1);
    const std::string rest = CopyFromLine(FCursorLine, wordEnd);
    const int blanks = FirstNonBlankColumn(rest).value_or(static_cast<int>(rest.size()) + 1) - 1;
    return wordEnd - FCursorCol + blanks;
}

void TEditor::DeleteWordRight()
{
    if (!BeginEdit())
        return;
    if (FCursorCol > LineLength(FCursorLine)) {
        const TLine* next = FCursorLine->Next();
        // Past the line end the next line is joined without its leading blanks; one that is all
        // blank is dropped whole.
        JoinNextLine(FirstNonBlankColumn(LineText(next)).value_or(LineLength(next) + 1) - 1);
        return;
    }
    SaveLinesUndo(FCursorLine, FCursorLine, uaDeleteWord);
    DeleteAtCursor(WordDeleteLength());
}

void TEditor::DeleteWordLeft()
{
    if (!BeginEdit())
        return;
    const std::string before = CopyFromLine(FCursorLine, 1, FCursorCol - 1);
    int start = FCursorCol;
    // before[start - 2] is the character left of column start. In "foo, bar" from column 6 the
    // loop steps over the blank and the comma and stops at 4, behind the word.
    while (start > 1 && !IsWordChar(before[start - 2]))
        --start;
    start = FirstEditableCol(FCursorLine, {WordAround(FCursorLine, start).begin, FCursorCol});
    const int count = FCursorCol - start;
    if (count == 0)
        return;
    SaveLinesUndo(FCursorLine, FCursorLine, uaDeleteWord);
    SetCursorPos({CursorLineNo(), start});
    DeleteAtCursor(count);
}

void TEditor::DeleteChar()
{
    if (!BeginEdit())
        return;
    if (KeyDeletesBlock()) {
        DeleteBlock();
    } else if (FCursorCol <= LineLength(FCursorLine)) {
        ContinueLineUndo(uaDeleteChar);
        DeleteAtCursor(1);
    } else if (FCursorLine->Next()) {
        JoinNextLine(PrefixLength(FCursorLine->Next()));
    }
}

void TEditor::Backspace()
{
    if (!DoBackspace())
        ShowLineTooLong();
}

// With unindent on and only blanks to the left, a cursor in column 9 under a line that begins in
// column 5 goes back to 5. Otherwise it goes back one column. Needs a cursor beyond column 1,
// which DoBackspace handles earlier.
int TEditor::BackspaceColumn() const
{
    const bool inIndent = !FirstNonBlankColumn(EditBuffer().substr(0, FCursorCol - 1));
    const bool unindents = inIndent && HasEditOption(eoBackspaceUnindent);
    const int col = unindents ? OuterIndentColumn(FCursorLine, FCursorCol) : FCursorCol - 1;
    return FirstEditableCol(FCursorLine, {col, FCursorCol});
}

bool TEditor::DoBackspace()
{
    if (!BeginEdit())
        return true;
    if (KeyDeletesBlock()) {
        DeleteBlock();
        return true;
    }
    if (FCursorCol == 1)
        return JoinPreviousLine();

    const int count = FCursorCol - BackspaceColumn();
    if (count > 0) {
        ContinueLineUndo(uaBackspace);
        // The cursor moves to the left end first, because DeleteAtCursor removes text from the
        // cursor rightwards.
        const bool scrolled = SetCursorCol(FCursorCol - count);
        DeleteAtCursor(count);
        if (scrolled)
            LineModified(FCursorLine);
    }
    return true;
}

// Tabs

TLine* TEditor::GetTabReferenceLine() const
{
    return FCursorLine->Prev();
}

void TEditor::InsertTab()
{
    if (!BeginEdit())
        return;
    DeleteReplacedBlock();
    // The search starts one column to the right, so that a cursor already on a tab stop goes on to
    // the next.
    const int target = NextTabColumn(HasEditOption(eoSmartTab) ? GetTabReferenceLine() : nullptr, FCursorCol + 1);
    const int count = target - FCursorCol;
    if (count <= 0) // in the last column, which is its own tab stop
        return;
    SaveLinesUndo(FCursorLine, FCursorLine, uaInsertTab);
    // Blanks that the line cannot take are left out, but the cursor goes to the tab stop all the same.
    if (InsertionFits(count, FCursorCol)) {
        InsertText(std::string(count, ' '), FCursorCol);
        ShiftBlockColumns({FCursorLine, FCursorCol}, count);
    } else {
        BeepLineFull();
    }
    if (SetCursorCol(target)) {
        // The division comes first and rounds down: 82 visible columns give 60, and the cursor is
        // placed in window column 61.
        const int threeQuarters = FVisibleCols / 4 * 3;
        SetCursorWinCol(threeQuarters + 1);
        LineModified(FCursorLine);
    }
    RepaintCurrentLine();
}

// The clipboard

void TEditor::InsertOverBlock(const sys::FullText& text)
{
    DeleteReplacedBlock();
    InsertTextBuffer(text, MarkInsertedText());
}

bool TEditor::PutBlockOnClipboard()
{
    const auto text = HasBlock() ? GetBlockBuffer() : std::nullopt;
    return text && SetClipboardText(*text);
}

void TEditor::CopyToClipboard()
{
    PutBlockOnClipboard();
}

void TEditor::CutToClipboard()
{
    // The block is deleted only once the clipboard has taken its text, so a failed copy loses
    // nothing.
    if (BeginEdit() && PutBlockOnClipboard())
        DeleteMarkedBlock();
}

bool TEditor::PasteFromClipboard()
{
    if (!BeginEdit())
        return false;
    // The clipboard is read before the marked block is replaced, so without text to paste the
    // block stays.
    const auto text = _GetClipboardText();
    if (text)
        InsertOverBlock(*text);
    return text.has_value();
}

} // namespace quorvan
