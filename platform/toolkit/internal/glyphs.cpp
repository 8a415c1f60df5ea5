#include "platform/toolkit/internal/glyphs.h"

#include "platform/system/code_page_1252.h"
#include "platform/toolkit/internal/font_faces.h"
#include "platform/toolkit/internal/native.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvan {
namespace {

constexpr std::u32string_view kControlPictures = U" ☺☻♥♦♣♠•◘ ◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kSoftHyphen = 0xAD;

// On a display scaled by a fraction, cells differ by one pixel; the picture is that of the larger ones.
int ScaledCell(int length, double scale)
{
    return static_cast<int>(std::ceil(length * scale));
}

QRect InkOf(const QFont& font)
{
    return QFontMetrics(font).tightBoundingRect(QString::fromUtf8(kHighestAndLowestInk));
}

QFont FontForCell(const TFont& font, int width, int height)
{
    QFont scaled = ToQFont(TFont::WithCell(font.FaceName(), height, width));
    scaled.setStyleStrategy(QFont::NoSubpixelAntialias);
    scaled.setHintingPreference(QFont::PreferVerticalHinting);
    while (scaled.pixelSize() > 1 && InkOf(scaled).height() > height)
        scaled.setPixelSize(scaled.pixelSize() - 1);
    return scaled;
}

// Centres what lies between the highest and the lowest ink of ordinary text.
int BaselineFor(const QFont& font, int cellHeight)
{
    const QRect ink = InkOf(font);
    return (cellHeight - ink.height() + 1) / 2 - ink.top();
}

void FindInkedRows(TGlyph& glyph)
{
    for (int row = 0; row < glyph.height; ++row) {
        const auto start = glyph.ink.begin() + row * glyph.width;
        if (std::all_of(start, start + glyph.width, [](std::uint8_t ink) { return ink == 0; }))
            continue;
        if (glyph.endRow == 0)
            glyph.firstRow = row;
        glyph.endRow = row + 1;
    }
}

} // namespace

char32_t DisplayedCharacter(char byte, int codePage)
{
    const char32_t code = static_cast<unsigned char>(byte);
    if (code < kControlPictures.size())
        return kControlPictures[code];
    if (code == kDelete)
        return U'⌂';
    return codePage == kAnsiCodePage ? sys::AnsiToUnicode(byte).value_or(U' ') : sys::ToUnicode(byte);
}

TGlyphSet::TGlyphSet(const TFont& font, double scale)
    : FFont(font), FScale(scale), FWidth(ScaledCell(font.Width(), scale)),
      FHeight(ScaledCell(font.Height(), scale)),
      FScaledFont(std::make_unique<QFont>(FontForCell(font, FWidth, FHeight))),
      FBaseline(BaselineFor(*FScaledFont, FHeight))
{}

TGlyphSet::~TGlyphSet() = default;

const TGlyph& TGlyphSet::OfCharacter(char32_t character)
{
    const auto [place, isNew] = FGlyphs.try_emplace(character);
    TGlyph& glyph = place->second;
    if (isNew) {
        glyph = {FWidth, FHeight, std::vector<std::uint8_t>(FWidth * FHeight)};
        if (character > U' ' && !DrawBoxCharacter(character, glyph))
            DrawFromFont(character == kSoftHyphen ? U'-' : character, glyph);
        FindInkedRows(glyph);
    }
    return glyph;
}

const TGlyph* TGlyphSet::OfRealCharacter(char32_t character)
{
    const auto [place, isNew] = FOfReal.try_emplace(character, nullptr);
    if (isNew && QFontMetrics(*FScaledFont).inFontUcs4(character))
        place->second = &OfCharacter(character);
    return place->second;
}

void TGlyphSet::DrawFromFont(char32_t character, TGlyph& glyph) const
{
    const QString text = QString::fromUcs4(&character, 1);
    QImage image(FWidth, FHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(*FScaledFont);
        painter.setPen(Qt::white);
        painter.drawText((FWidth - painter.fontMetrics().horizontalAdvance(text)) / 2, FBaseline, text);
    }
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x)
            glyph.ink[y * FWidth + x] = qGreen(image.pixel(x, y));
    }
}

} // namespace quorvan
