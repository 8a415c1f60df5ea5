/*
 * Paints a terminal screen into an image measured in device pixels. Paint works out the rectangle
 * of each cell and passes it to PaintCell, which fills the background, draws the character from
 * the glyph set or through QPainter, and adds the lines. The image has to be RGB32, since Fill and
 * DrawGlyph write QRgb values straight into its rows.
 */
#include "platform/toolkit/vio/screen_painter.h"

#include "platform/toolkit/internal/native.h"

#include <QPainter>

namespace quorvan {
namespace {

QRgb* PixelsAt(QImage& image, int x, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
}

void Fill(QImage& image, const QRect& place, TColor color)
{
    const QRgb pixel = ToQColor(color).rgb();
    for (int y = place.top(); y <= place.bottom(); ++y)
        std::fill_n(PixelsAt(image, place.left(), y), place.width(), pixel);
}

QRgb Blend(TColor paper, TColor pen, int ink)
{
    // No ink gives the paper and kFullInk the pen; half of it between 200 and 100 gives 150.
    const auto mix = [ink](int from, int to) { return from + (to - from) * ink / TGlyph::kFullInk; };
    return qRgb(mix(RedOf(paper), RedOf(pen)), mix(GreenOf(paper), GreenOf(pen)), mix(BlueOf(paper), BlueOf(pen)));
}

void DrawGlyph(QImage& image, const QRect& place, const TGlyph& glyph, const sys::ScreenCell& cell)
{
    for (int y = glyph.firstRow; y < std::min(glyph.endRow, place.height()); ++y) {
        const std::uint8_t* ink = &glyph.ink[y * glyph.width];
        QRgb* pixels = PixelsAt(image, place.left(), place.top() + y);
        for (int x = 0; x < std::min(glyph.width, place.width()); ++x) {
            // Bold is the character drawn once more, a pixel to the right.
            const int amount = cell.bold && x > 0 ? std::max(ink[x], ink[x - 1]) : ink[x];
            pixels[x] = Blend(cell.background, cell.foreground, amount);
        }
    }
}

// For what the glyph set has no picture of: wide, combined and italic characters.
void DrawText(QImage& image, const QRect& place, QFont font, const sys::ScreenCell& cell)
{
    font.setBold(cell.bold);
    font.setItalic(cell.italic);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ToQColor(cell.foreground));
    painter.drawText(place, Qt::AlignCenter, QString::fromStdU32String(cell.text));
}

} // namespace

QImage TScreenPainter::Paint(const sys::ScreenImage& screen, double scale, bool focused)
{
    if (!FGlyphs || !FGlyphs->Serves(FFont, scale))
        FGlyphs.emplace(FFont, scale);
    // Each corner is rounded by itself, so neighbouring cells meet without a gap. Cells 9 wide at
    // a scale of 1.25 start at 0, 11, 23 and 34.
    const auto corner = [&](int row, int column) {
        return QPoint(column * FFont.Width(), row * FFont.Height()) * scale;
    };
    const QPoint end = corner(screen.size.rows, screen.size.columns);
    QImage image(end.x(), end.y(), QImage::Format_RGB32);
    image.fill(Qt::black);

    for (int row = 0; row < screen.size.rows; ++row) {
        for (int column = 0; column < screen.size.columns; ++column) {
            sys::ScreenCell cell = screen.At(row, column);
            // Such a cell has no area of its own; one of width 2 also covers the column after it.
            if (cell.width == 0)
                continue;
            const bool hasCursor =
                screen.cursorVisible && row == screen.cursorRow && column == screen.cursorColumn;
            if (hasCursor && focused)
                std::swap(cell.foreground, cell.background);
            cell.underline |= hasCursor && !focused;
            // A QRect made of two points includes both, hence the pixel less: a cell from 11 to
            // the next at 23 covers 11 to 22.
            const QRect place(corner(row, column), corner(row + 1, column + cell.width) - QPoint(1, 1));
            // Pixels are written without a check of bounds, so the place is cut to the image
            // first.
            PaintCell(image, place & image.rect(), cell, scale);
        }
    }
    // Set last, because a QPainter would scale its coordinates by this ratio, and DrawText passes
    // device pixels.
    image.setDevicePixelRatio(scale);
    return image;
}

void TScreenPainter::PaintCell(QImage& image, const QRect& place, const sys::ScreenCell& cell, double scale)
{
    Fill(image, place, cell.background);
    if (cell.text.size() == 1 && cell.width == 1 && !cell.italic) {
        DrawGlyph(image, place, FGlyphs->OfCharacter(cell.text.front()), cell);
    } else if (!cell.text.empty()) {
        DrawText(image, place, FGlyphs->Font(), cell);
    }

    // A scale of 2.5 gives 2 pixels, and one below 1 still gives a line.
    const int thickness = std::max(1, static_cast<int>(scale));
    const auto drawLine = [&](int y) {
        Fill(image, {place.left(), y, place.width(), thickness}, cell.foreground);
    };
    if (cell.underline)
        drawLine(place.bottom() - thickness);
    if (cell.strikeOut)
        drawLine(place.center().y());
}

} // namespace quorvan
