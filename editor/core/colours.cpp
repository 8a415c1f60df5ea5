// The colour table of a view, and the colours of the cells of a row.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {

void TEditor::SetDefaultTextColors()
{
    TControl::SetColor(clWhite);
    FColors[ciText] = FColors[ciBlockBack] = FColors[ciFoundBack] = clBlack;
    FColors[ciBlockText] = FColors[ciFoundText] = clWhite;
    FColors[ciMarginLine] = clLtGray;
}

void TEditor::SetColor(int index, TColor color)
{
    // ciText and ciMarginLine serve as the two ends of the index range. An index outside it is
    // ignored here, and GetColor answers it with the control's own colour.
    if (index < ciText || index > ciMarginLine)
        return;
    // The background is the control's own colour and is not kept in FColors, so GetColor has to
    // make the same exception.
    if (index == ciBack)
        TControl::SetColor(color);
    else
        FColors[index] = color;
    Invalidate();
}

TColor TEditor::GetColor(int index) const
{
    return index < ciText || index > ciMarginLine || index == ciBack ? Color() : FColors[index];
}

void TEditor::SETPENCOLOR(TColor color)
{
    FColors[ciText] = color;
    RepaintAllViews();
}

void TEditor::ColorLine(const TLine* /*line*/, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol)
{
    for (int col = fromCol; col <= toCol; ++col) {
        colors[col] = {ciText, ciBack};
        styles[col] = 0;
    }
}

void TEditor::GetRowColors(const TLine* line, TLineColors& colors, TLineStyles& styles)
{
    // Plain colours go down first and the overlays replace some of them. Both tables are indexed
    // by text column, not by window cell.
    ColorLine(line, colors, styles, FLeftCol, LastVisibleCol());
    const auto overlay = [&](int fromCol, int behindCol, TColorPair pair) {
        // behindCol itself is not coloured: with FLeftCol 11, an overlay from 5 to 15 colours 11
        // to 14.
        for (int col = std::max(fromCol, FLeftCol); col < behindCol && col <= LastVisibleCol(); ++col)
            colors[col] = pair;
    };

    // While a found text is shown, the block is not.
    if (FFoundText.Begin.Line) {
        if (line == FFoundText.Begin.Line)
            overlay(FFoundText.Begin.Col, FFoundText.End.Col, {ciFoundText, ciFoundBack});
        return;
    }
    if (!GetBlockShown() || !LineInBlock(line))
        return;
    constexpr TColorPair kMarked{ciBlockText, ciBlockBack};
    const auto& [begin, end] = GetBlock();
    if (GetBlockMode() == bmColumn) {
        overlay(std::min(begin.Col, end.Col), std::max(begin.Col, end.Col), kMarked);
        return;
    }
    // Under kmCua the mark ends one cell behind the text: for a length of 5, lastCol is 6 and
    // colouring stops before 7.
    const int lastCol = GetKeystrokeMap() == kmCua ? line->Length() + 1 : kMaxLineLength;
    overlay(line == begin.Line ? begin.Col : 1, line == end.Line ? std::min(end.Col, lastCol + 1) : lastCol + 1,
            kMarked);
}

} // namespace quorvan
