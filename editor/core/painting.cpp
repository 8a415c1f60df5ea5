// Asking for rows to be repainted, and drawing them when the frame is due.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {
namespace {

// A stand-in of one cell shows its character when that fills one cell too: the text's columns have one for it. A
// wide character keeps its ■, and a look-alike of several cells, such as -> or ..., stays as it is.
std::vector<TRealCharacter> RealCharactersOf(const TLine& line)
{
    std::vector<TRealCharacter> real;
    for (const sys::StandIn& standIn : line.StandIns()) {
        const std::optional<char32_t> character =
            standIn.length == 1 ? sys::OnlyCharacter(standIn.real) : std::nullopt;
        // The offset counts cells from 0, as DrawRuns expects, whereas columns count from 1.
        if (character && sys::FillsOneCell(*character))
            real.push_back({static_cast<int>(standIn.offset), *character});
    }
    return real;
}

} // namespace

// Holds back repainting for as long as it lives. Locks may be nested, and the editor must outlive
// them.
TUpdateLock::TUpdateLock(TEditor& editor) : FEditor(editor)
{
    FEditor.BeginUpdate();
}

TUpdateLock::~TUpdateLock()
{
    FEditor.EndUpdate();
}

void TEditor::EndUpdate()
{
    // Requests made under the lock were dropped, not collected, so the outermost unlock repaints
    // everything. With two locks the first release just lowers the count to 1.
    if (--FUpdateLock > 0)
        return;
    RepaintAllViews();
    UpdateScrollBarsAllViews();
}

void TEditor::Invalidate()
{
    // The flag lets one request through until Paint clears it. Without a window it is not set, so
    // a later request is not lost.
    if (WindowExists() && !std::exchange(FAllInvalid, true))
        tEditorControl::Invalidate();
}

void TEditor::InvalidateCells(int fromRow, int toRow, int fromCol, int toCol)
{
    if (!FAllInvalid && FUpdateLock == 0 && WindowExists() && fromRow <= FVisibleRows)
        InvalidateRect(
            RowRangeRect(fromRow, std::min(toRow, FVisibleRows), fromCol, std::min(toCol, FVisibleCols)));
}

void TEditor::RepaintAllViews(int fromRow, int toRow)
{
    PaintRowRange(fromRow, toRow);
    // The same rows hold other lines in another view.
    for (TEditor* view : Views()) {
        if (view != this)
            view->PaintRowRange(0, 0);
    }
}

void TEditor::PaintRowRange(int fromRow, int toRow)
{
    if (FUpdateLock > 0 || !WindowExists())
        return;
    // With 20 visible rows, 0 to 0 and 1 to 20 repaint the whole window, while 1 to 5 goes through
    // InvalidateCells.
    if (fromRow <= 1 && (toRow < 1 || toRow >= FVisibleRows))
        Invalidate();
    else
        InvalidateCells(fromRow, toRow, 0, 0);
    PlaceCaret();
}

// Gives the line shown in the row, or null for a row below 1. That lets RowOfLine's -1 be passed
// in for a line outside the window. A fromCol of 0 means the whole row, whatever toCol says.
TLine* TEditor::PaintRows(int row, int fromCol, int toCol)
{
    if (row < 1)
        return nullptr;
    InvalidateCells(row, row, fromCol, fromCol == 0 ? 0 : toCol);
    return GetLine(TopLineNo() + row - 1);
}

void TEditor::PaintRow(int row)
{
    PaintRows(row, 0, 0);
}

int TEditor::RowOfLine(const TLine* line) const
{
    const int row = LineIndex(line) - TopLineNo() + 1;
    return line && row >= 1 && row <= FVisibleRows ? row : -1;
}

void TEditor::RepaintLine(const TLine* line)
{
    if (!FAllInvalid)
        PaintRow(RowOfLine(line));
}

void TEditor::RepaintLineInAllViews(const TLine* line)
{
    for (TEditor* view : Views())
        view->RepaintLine(line);
}

// The row belongs to this view, so it is turned into a line first; other views look up their own
// row for that line.
void TEditor::RepaintLineInOtherViews(int row)
{
    const TLine* line = PaintRows(row, 0, 0);
    for (TEditor* view : Views()) {
        if (view != this)
            view->RepaintLine(line);
    }
}

void TEditor::RepaintCurrentLine()
{
    if (FUpdateLock > 0)
        return;
    RepaintLineInOtherViews(CursorRow());
    PlaceCaret();
}

void TEditor::Paint(const TRect& rect)
{
    // Cleared before drawing, so that a request made meanwhile is accepted again.
    FAllInvalid = false;
    DrawMargins();
    // A rectangle's top lies just above its highest pixel, hence the 1 taken off. Rows run
    // downwards, so the top edge gives the first row and the bottom edge the last.
    const int firstRow = std::max(PixelToCell({0, rect.top - 1}).Row, 1);
    const int lastRow = FVisibleCols > 0 ? std::min(PixelToCell({0, rect.bottom}).Row, FVisibleRows) : 0;
    for (int row = firstRow; row <= lastRow; ++row)
        DrawRow(row, GetLine(TopLineNo() + row - 1));
}

// Fills four bands around the text area: above, left, right and below. The right and lower bands
// include the remainder that is too small for a whole cell.
void TEditor::DrawMargins()
{
    const TRect inner{FBorderWidth, FBorderWidth, ClientWidth() - FBorderWidth, ClientHeight() - FBorderWidth};
    const TRect text = RowRangeRect(0, 0);
    for (const TRect& band : {TRect{inner.left, text.top, inner.right, inner.top},
                              TRect{inner.left, inner.bottom, text.left, inner.top},
                              TRect{text.right, inner.bottom, inner.right, inner.top},
                              TRect{inner.left, inner.bottom, inner.right, text.bottom}})
        CANVASFILLRECT(band, GetColor(ciBack));
}

void TEditor::DrawRow(int row, const TLine* line)
{
    if (!line) {
        CANVASFILLRECT(RowRangeRect(row, row), GetColor(ciBack));
        return;
    }
    TLineColors colors;
    TLineStyles styles{};
    GetRowColors(line, colors, styles);
    std::string text = GetLineTextOf(line);
    TranslateDisplayText(line, text);
    // Padding with blanks lets the line's colours reach the last visible column; longer text is
    // cut there.
    text.resize(LastVisibleCol(), ' ');
    DrawRuns(row, text, colors, line->HasStandIns() ? RealCharactersOf(*line) : std::vector<TRealCharacter>());

    if (const int textCols = LastVisibleCol() - FLeftCol + 1; textCols < FVisibleCols)
        CANVASFILLRECT(RowRangeRect(row, row, textCols + 1), clWhite);
}

// The cells of `real` count from the text's first column.
void TEditor::DrawRuns(int row, std::string_view text, const TLineColors& colors,
                       std::span<const TRealCharacter> real)
{
    const int lastCol = static_cast<int>(text.size());
    std::vector<TRealCharacter> inRun;
    // Cuts the text into runs of equal colours. If FLeftCol is 5 and columns 5 to 9 match, the
    // first run is drawn at window column 1 with the five characters from index 4.
    for (int start = FLeftCol, behind = start; start <= lastCol; start = behind) {
        while (behind <= lastCol && colors[behind] == colors[start])
            ++behind;
        inRun.clear();
        // Cells are renumbered from the start of the run: cell 6 becomes 2 in a run that starts at
        // column 5. Characters scrolled out on the left fall into no run.
        for (const TRealCharacter& character : real) {
            if (character.cell >= start - 1 && character.cell < behind - 1)
                inRun.push_back({character.cell - (start - 1), character.character});
        }
        DrawTextAt({row, start - FLeftCol + 1}, text.substr(start - 1, behind - start), colors[start], inRun);
    }
}

void TEditor::DrawTextAt(TCellPos cell, std::string_view text, TColorPair colors,
                         std::span<const TRealCharacter> real)
{
    // The lower left corner of the first cell, from which the text runs to the right.
    const TPoint corner = CellToPixel(cell);
    Canvas().SetPenColor(GetColor(colors.Fore));
    Canvas().SetBrushColor(GetColor(colors.Back));
    if (real.empty())
        Canvas().TextOut(corner.x, corner.y, text);
    else
        Canvas().TextOut(corner.x, corner.y, text, real);
}

} // namespace quorvan
