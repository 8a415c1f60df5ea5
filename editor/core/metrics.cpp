// The font, the grid of cells that it makes of the window, and the caret.
#include "editor/Editors.h"

#include <algorithm>
#include <cmath>

namespace quorvan {
namespace {

constexpr int kWidestWindow = kMaxLineLength - 1; // columns
constexpr int kUnderlineHeight = 3;
constexpr int kBarWidth = 2;
constexpr int kSunkenBorder = 2;
constexpr int kFlatBorder = 1;
// Makes a cell border that lies exactly between two pixels fall on the left one.
constexpr double kRoundingBias = 0.01;

// Halves go away from zero, so 2.5 gives 3.
int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

void TEditor::SetFont(const TFont& font)
{
    ApplyFont(font);
}

// A font without a fixed pitch is refused and the old one stays, because columns are placed as
// multiples of one character width. The width is stored first, since the metrics and the caret's
// size are computed from it.
void TEditor::ApplyFont(const TFont& font)
{
    if (!font || !font.FixedPitch())
        return;
    tEditorControl::SetFont(font);
    FCharWidth = font.Width();
    UpdateMetrics();
    SetCaretShape(FCaretStyle);
    RepaintAllViews();
}

void TEditor::UpdateMetrics()
{
    // Both font sizes are divisors below, and the cursor's place needs a line and a window.
    if (FontHeight() <= 0 || Round(FCharWidth) <= 0 || !FCursorLine || !WindowExists())
        return;
    // The bottom margin leaves room for a scroll bar.
    const int unusedMargin = FScrollBarKind == sbkBoth ? 0 : ScrollBarWidth();
    const int width = ClientWidth() - FMarginLeft - FMarginRight - 2 * FBorderWidth;
    const int height = ClientHeight() - FMarginBottom - FMarginTop - 2 * FBorderWidth + unusedMargin;
    // Cells that fit in part are not counted: 330 pixels at a font height of 16 make 20 rows.
    const int cols = std::max(static_cast<int>(width / FCharWidth), 0);
    const int rows = std::max(height / FontHeight(), 0);
    if (cols != FVisibleCols || rows != FVisibleRows)
        Invalidate();
    FVisibleCols = cols;
    FVisibleRows = rows;

    // When the window shrinks, the cursor moves into it: from row 30 it goes to row 20 if 20 rows
    // are left. A window too small for any cell leaves it alone.
    const TLinePos inWindow = CellToLinePos({std::min(CursorRow(), rows), std::min(CursorWinCol(), cols)});
    if (rows > 0 && cols > 0 && inWindow != CursorPos())
        GotoPosition(inWindow);
    PlaceCaret();
    UpdateScrollBarsAllViews();
}

int TEditor::MaxEditorWidth() const
{
    // Until a font has given a character width, the screen's width serves as the limit.
    const int textWidth = FCharWidth > 0 ? Round(kWidestWindow * FCharWidth) : ScreenWidth();
    return textWidth + 2 * FBorderWidth + FMarginLeft + FMarginRight;
}

void TEditor::Resize()
{
    if (FSettingUp)
        return;
    // The window manager has the last word on the width of a maximised window.
    if (Width() > MaxEditorWidth() && FForm && WindowState() != wsMaximized)
        FForm->SetWidth(FForm->Width() - (Width() - MaxEditorWidth()));
    if (ClientWidth() == FLastClientWidth && ClientHeight() == FLastClientHeight)
        return;
    // Stored before the base class is called, so a nested call with the same size returns at once.
    FLastClientWidth = ClientWidth();
    FLastClientHeight = ClientHeight();
    tEditorControl::Resize();
    UpdateMetrics();
}

// The y axis points up, so rows are counted down from the top edge. Columns go to the nearest cell
// border: with a width of 8, an offset of 3 gives column 1 and 5 gives column 2.
TCellPos TEditor::PixelToCell(TPoint point) const
{
    const int belowTop = ClientHeight() - 1 - FBorderWidth - FMarginTop - point.y;
    return {belowTop / FontHeight() + 1, Round((point.x - FBorderWidth - FMarginLeft) / FCharWidth) + 1};
}

// Gives the lower left corner of the cell. Row 0 is allowed and gives the top edge of row 1.
TPoint TEditor::CellToPixel(TCellPos cell) const
{
    return {FBorderWidth + FMarginLeft + Round((cell.Col - 1) * FCharWidth - kRoundingBias),
            ClientHeight() - FBorderWidth - FMarginTop - cell.Row * FontHeight()};
}

// Zero or less leaves a side open, so all zeros give the whole text area. The top comes from the
// row before the first, and the right edge from the column behind the last.
TRect TEditor::RowRangeRect(int fromRow, int toRow, int fromCol, int toCol) const
{
    const TPoint topLeft = CellToPixel({std::max(fromRow, 1) - 1, std::max(fromCol, 1)});
    const TPoint bottomRight =
        CellToPixel({toRow > 0 ? toRow : FVisibleRows, (toCol > 0 ? toCol : FVisibleCols) + 1});
    return {topLeft.x, bottomRight.y, bottomRight.x, topLeft.y};
}

void TEditor::SetCtl3D(bool value)
{
    FCtl3D = value;
    FBorderWidth = value ? kSunkenBorder : kFlatBorder;
    UpdateMetrics();
    Invalidate();
}

void TEditor::SetCaretShape(TCaretStyle style)
{
    FCaretStyle = style;
    // A full block shows overwrite mode, or insert mode when the option swaps the two. In the
    // other mode the chosen style applies.
    if (FInsertMode == HasEditOption(eoSwapCaretShape))
        Caret().SetSize(Round(FCharWidth), FontHeight());
    else if (style == csUnderline)
        Caret().SetSize(Round(FCharWidth), kUnderlineHeight);
    else
        Caret().SetSize(kBarWidth, FontHeight());
    PlaceCaret();
}

void TEditor::SetInsertMode(bool insert)
{
    FInsertMode = insert;
    SetCaretShape(FCaretStyle);
}

void TEditor::PlaceCaret()
{
    Caret().SetPos(CellToPixel({CursorRow(), CursorWinCol()}));
    EditStateChanged();
}

} // namespace quorvan
