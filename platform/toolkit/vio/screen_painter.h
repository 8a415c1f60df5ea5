// Draws a text screen on an exact grid, in the pixels of the display.
#pragma once

#include "platform/system/terminal.h"
#include "platform/toolkit/internal/glyphs.h"

#include <QImage>

#include <optional>

namespace quorvan {

class TScreenPainter {
public:
    QSize CellSize() const { return {FFont.Width(), FFont.Height()}; }

    // The cursor is a block in a window that has the focus, and a bar in any other.
    QImage Paint(const sys::ScreenImage& screen, double scale, bool focused);

private:
    void PaintCell(QImage& image, const QRect& place, const sys::ScreenCell& cell, double scale);

    const TFont FFont = TFont::DefaultFixed();
    std::optional<TGlyphSet> FGlyphs;
};

} // namespace quorvan
