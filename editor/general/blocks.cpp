// Copying and pasting as the editor options want it, and text in columns.
#include "editor/GenEd.h"

#include "editor/text/column_sum.h"

#include <algorithm>

namespace quorvan {

bool TGeneralEditor::PersistentBlocks() const
{
    // While a block is marked by keys or the mouse button is down, blocks are persistent whatever
    // the base class says. InsertBehindCursor sets FKeyBlockShown for this very effect.
    return FKeyBlockShown || FMousePressed || TWrapEditor::PersistentBlocks();
}

void TGeneralEditor::ToggleColumnBlock()
{
    ToggleBlockMode();
    UpdateCaption(true);
}

void TGeneralEditor::CopyBlock()
{
    // The flag goes back to its former value on every way out, including an exception.
    const TScopedValue copying(FCopyInProgress, true);
    TWrapEditor::CopyBlock();
}

void TGeneralEditor::WriteBlock()
{
    // Without a block, the whole text is marked and written.
    if (!HasBlock())
        SelectAll();
    TWrapEditor::WriteBlock();
}

bool TGeneralEditor::PasteFromClipboard()
{
    const auto lock = LockUpdate();
    if (!TWrapEditor::PasteFromClipboard())
        return false;

    // The cursor moves while the pasted block is still marked, since its ends are needed as the
    // target. Unmarking first would lose them.
    if (const TTextPos place = foCursorToBlockStart ? GetBlock().Begin : GetBlock().End; place.Line)
        GotoPosition(LinePosOf(place));
    if (!foMarkAfterPaste)
        UnmarkBlock();
    WrapParagraph(CursorLineNo());
    return true;
}

void TGeneralEditor::InsertTextBuffer(const sys::FullText& buffer, bool mark)
{
    if (buffer.Empty() || IsReadOnly())
        return;
    if (FCheckColumnPaste) {
        MatchBlockModeTo(buffer.text);
        TWrapEditor::InsertTextBuffer(buffer, mark);
    } else {
        InsertAsStream(buffer, mark);
    }
}

void TGeneralEditor::InsertAsStream(const sys::FullText& buffer, bool mark)
{
    // The mode belongs to the document, not to this view, so it is changed only for the insertion
    // and restored afterwards.
    const TScopedValue mode(Doc().FBlockMode, bmStream);
    TWrapEditor::InsertTextBuffer(buffer, mark);
}

// Only two mismatches matter. Column text in stream mode switches the mode if the user agrees;
// ragged text in column mode switches it back with a mere notice. Anything else leaves the mode
// alone.
void TGeneralEditor::MatchBlockModeTo(std::string_view buffer)
{
    const TTextShape shape = ShapeOfText(buffer);
    if (GetBlockMode() == bmStream && shape == TTextShape::Column) {
        if (MessageBox(TextColumnQuestion(), mbYesNo, mtConfirmation) == mrYes)
            SetBlockMode(bmColumn);
    } else if (GetBlockMode() == bmColumn && shape == TTextShape::Ragged) {
        MessageBox(TextNoColumnNotice(), mbOk, mtInformation);
        SetBlockMode(bmStream);
    }
}

// The sum goes into the ring, from where Ctrl+U inserts it.
void TGeneralEditor::SumMarkedColumn()
{
    if (GetBlockMode() != bmColumn || !HasBlock())
        return;
    const auto& [begin, end] = GetBlock();
    // A block can be marked from right to left, so the columns are ordered first. The right one is
    // exclusive: 5 and 9 take the four characters from 5 to 8.
    const auto [left, right] = std::minmax(begin.Col, end.Col);
    TColumnSum sum(ThousandSeparator(), DecimalSeparator());
    for (const TLine* line = begin.Line; line != end.Line->Next(); line = line->Next()) {
        std::string cell = CopyFromLine(line, left, right - left);
        // Prefix characters become blanks, so that they are not taken for part of a number.
        std::ranges::replace(cell, GetPrefixChar(line), ' ');
        // One cell that the sum refuses abandons the whole command, and the ring stays as it was.
        if (!sum.Add(cell))
            return;
    }
    // Looking at the ring's entry moves the ring on, so the next Ctrl+U skips a sum that it already holds.
    if (const std::optional<std::string> text = sum.Text()) {
        if (sys::FullText(*text) != FRing.ReadNext().text)
            FRing.Push({.text = sys::FullText(*text)});
        UpdateCaption(true);
    }
}

} // namespace quorvan
