/*
 * Turns the toolkit's own font values into Qt fonts and makes such values. ToQFont picks a face
 * through FontOfFace, then a size from the points or, failing those, from the cell. WithPointSize
 * goes the other way: it sets the points first and measures the resulting Qt font to fill in the
 * cell.
 */
#include "platform/toolkit/fonts.h"

#include "platform/toolkit/internal/font_faces.h"
#include "platform/toolkit/internal/native.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace quorvan {
namespace {

// Sizes come from files that the user edits.
constexpr int kLargestSize = 256;

QFont MonospaceFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A stored face name may have been cut short, so its start is enough.
QFont FontOfFace(std::string_view face)
{
    if (face == kSansFace)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // An empty name has to be caught here, as each family starts with it and the loop below would
    // return the first one.
    if (face == kVioFace || face.empty())
        return MonospaceFont();
    const QString name = ToQt(face);
    if (QFontDatabase::hasFamily(name))
        return {name};
    // The first match in the list's order wins, so the exact name is tried before: "DejaVu Sans"
    // must not end up as "DejaVu Sans Mono".
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(name, Qt::CaseInsensitive))
            return {family};
    }
    return MonospaceFont();
}

// The largest size whose characters stay inside the cell. Hinting may still round the ink of a small size
// outwards, which the glyphs correct.
int PixelSizeFor(QFont font, int cellWidth, int cellHeight)
{
    constexpr int kProbeSize = 100;
    constexpr double kSpareWidth = 0.25; // pixels; a character is narrower than its advance
    font.setPixelSize(kProbeSize);
    const QFontMetricsF probe(font);
    // The lower limit of 1.0 keeps the divisions below from dividing by zero.
    const double advancePerSize = std::max(1.0, probe.horizontalAdvance('M')) / kProbeSize;
    const QRectF ink = probe.tightBoundingRect(QString::fromUtf8(kHighestAndLowestInk));
    const double inkPerSize = std::max(1.0, ink.height()) / kProbeSize;
    // For a cell 8 wide and 18 high, an advance of 0.6 and ink of 1.2 per pixel of size give
    // min(13.75, 15), cut down to 13.
    const double size = std::min((cellWidth + kSpareWidth) / advancePerSize, cellHeight / inkPerSize);
    return std::max(1, static_cast<int>(size));
}

} // namespace

QFont ToQFont(const TFont& font)
{
    QFont result = FontOfFace(font.FaceName());
    // The points are asked first, because a font made by WithPointSize has a measured cell too.
    if (font.PointSize() > 0)
        result.setPointSize(font.PointSize());
    else if (font)
        result.setPixelSize(PixelSizeFor(result, font.Width(), font.Height()));
    return result;
}

TFont TFont::WithCell(std::string face, int height, int width)
{
    TFont font;
    font.FFaceName = std::move(face);
    font.FHeight = std::clamp(height, 1, kLargestSize);
    font.FWidth = std::clamp(width, 1, kLargestSize);
    font.FFixedPitch = true;
    return font;
}

TFont TFont::WithPointSize(std::string face, int points)
{
    TFont font;
    font.FFaceName = std::move(face);
    font.FPointSize = std::clamp(points, 1, kLargestSize);
    const QFontMetrics metrics(ToQFont(font));
    // Equal advances of a narrow and a wide letter pass for fixed pitch, which lets TextWidth
    // multiply instead of measuring.
    font.FFixedPitch = metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W');
    font.FHeight = metrics.height();
    font.FWidth = std::max(1, metrics.horizontalAdvance('x'));
    return font;
}

TFont TFont::DefaultFixed()
{
    return WithCell(std::string(kVioFace), kDefaultCell.height, kDefaultCell.width);
}

int TFont::TextWidth(std::string_view text) const
{
    if (FFixedPitch)
        return static_cast<int>(text.size()) * FWidth;
    return QFontMetrics(ToQFont(*this)).horizontalAdvance(ToQt(text));
}

std::vector<TFont> ScreenFonts()
{
    const std::string ownName = FromQt(QFontInfo(MonospaceFont()).family());
    std::vector<TFont> fonts;
    // The count of fonts so far is also the index of the current size.
    for (const auto [height, width] : kCellSizes)
        fonts.push_back(
            TFont::WithCell(fonts.size() < kVioSizeCount ? std::string(kVioFace) : ownName, height, width));
    return fonts;
}

} // namespace quorvan
