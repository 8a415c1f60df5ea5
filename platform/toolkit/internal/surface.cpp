#include "platform/toolkit/internal/surface.h"

#include "platform/toolkit/controls.h"
#include "platform/toolkit/internal/glyphs.h"
#include "platform/toolkit/internal/hooks.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <utility>

namespace quorvan {
namespace {

constexpr QRgb kOpaque = 0xFF000000;

// The caret comes to rest, shown, so that an idle window costs nothing.
constexpr int kBlinksBeforeRest = 20;

QRgb Blend(TColor pen, TColor brush, unsigned ink)
{
    constexpr TColor kRedAndBlue = 0xFF00FF;
    constexpr TColor kGreen = 0x00FF00;
    const unsigned share = ink + (ink >> 7); // of 256
    const auto mix = [&](TColor mask) {
        return ((pen & mask) * share + (brush & mask) * (256 - share)) >> 8 & mask;
    };
    return kOpaque | mix(kRedAndBlue) | mix(kGreen);
}

QRgb* PixelAt(QImage& image, int x, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
}

const TGlyph& GlyphOf(TGlyphSet& glyphs, char byte)
{
    return glyphs.OfByte(byte);
}

const TGlyph& GlyphOf(TGlyphSet& glyphs, char32_t character)
{
    return glyphs.OfCharacter(character);
}

} // namespace

TSurface::TSurface(QWidget& widget)
    : FWidget(widget), FImage(std::make_unique<QImage>()), FBlinkTimer(std::make_unique<QTimer>())
{
    FBlinkTimer->callOnTimeout([this] { Blink(); });
}

TSurface::~TSurface() = default;

// Frames

TRect TSurface::Whole() const
{
    return {0, 0, FWidget.width(), FWidget.height()};
}

// True when the image had to be made anew.
bool TSurface::FitImage()
{
    const double scale = FWidget.devicePixelRatio();
    if (FImageRect == Whole() && FScale == scale)
        return false;
    FImageRect = Whole();
    FScale = scale;
    // The spare pixel covers Qt's rounding on a display scaled by a fraction.
    *FImage = QImage(ToImage(FImageRect).size() + QSize(1, 1), QImage::Format_RGB32);
    FImage->fill(kOpaque | (FControl ? FControl->Color() : clBlack));
    FDirty = FImageRect;
    return true;
}

void TSurface::PaintDirty()
{
    if (!FControl || !FControl->WindowExists() || !FPainting.Empty())
        return;
    FPainting = Intersection(std::exchange(FDirty, {}), FImageRect);
    if (!FPainting.Empty())
        FControl->Paint(TRect(FPainting));
    FPainting = {};
}

// A window that nobody sees stays dirty until it is exposed.
void TSurface::DrawFrame()
{
    if (FWidget.isVisible() && !FWidget.window()->isMinimized()) {
        FitImage();
        PaintDirty();
    }
    Present(std::exchange(FDrawn, {}));
    ShowCaretChange();
}

void TSurface::PaintWidget(const QRect& exposed)
{
    if (FitImage() || exposed.contains(FWidget.rect())) {
        PaintDirty();
        if (exposed.contains(FWidget.rect()))
            FDrawn = {};
    }
    if (!FDirty.Empty() || !FDrawn.Empty())
        RequestFrame();

    QPainter painter(&FWidget);
    painter.scale(1 / FScale, 1 / FScale);
    painter.drawImage(0, 0, *FImage);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    for (const TRect& inverted : {FBlinks % 2 == 0 ? FCaretOnScreen : TRect(), FDropMark}) {
        if (!inverted.Empty())
            painter.fillRect(ToImage(inverted), Qt::white);
    }
}

void TSurface::Present(const TRect& rect)
{
    if (rect.Empty())
        return;
    const int rounding = FScale == std::floor(FScale) ? 0 : 1;
    const QRect area(rect.left, FWidget.height() - rect.top, rect.Width(), rect.Height());
    FWidget.update(area.adjusted(-rounding, -rounding, rounding, rounding));
}

// The caret and the drop mark

void TSurface::ShowCaretChange()
{
    const TRect wanted = FCaret.Shown() && FWidget.hasFocus() ? FCaret.Rect() : TRect();
    if (wanted == FCaretOnScreen)
        return;
    Present(std::exchange(FCaretOnScreen, wanted));
    Present(wanted);
    FBlinks = 0;
    const int phase = QApplication::cursorFlashTime() / 2;
    if (wanted.Empty() || phase <= 0 || SeamHooks)
        FBlinkTimer->stop();
    else
        FBlinkTimer->start(phase);
}

void TSurface::Blink()
{
    if (++FBlinks == kBlinksBeforeRest)
        FBlinkTimer->stop();
    Present(FCaretOnScreen);
}

void TSurface::SetDropMark(const TRect& mark)
{
    Present(std::exchange(FDropMark, mark));
    Present(mark);
}

// Drawing

// Edges are rounded, not sizes, so that neighbours meet without gap or overlap at any scale.
QRect TSurface::ToImage(const TRect& rect) const
{
    const auto scaled = [this](int position) { return qRound(position * FScale); };
    const QPoint topLeft(scaled(rect.left), scaled(FImageRect.top - rect.top));
    return {topLeft, QPoint(scaled(rect.right) - 1, scaled(FImageRect.top - rect.bottom) - 1)};
}

// The part of `rect` that may be drawn on.
TRect TSurface::BeginDrawing(const TRect& rect)
{
    const bool inPaint = !FPainting.Empty();
    if (!inPaint) {
        FitImage();
        RequestFrame();
    }
    const TRect allowed = Intersection(rect, inPaint ? FPainting : FImageRect);
    FDrawn = Union(FDrawn, allowed);
    return allowed;
}

void TSurface::FillImage(const QRect& area, TColor color)
{
    QRgb* first = PixelAt(*FImage, area.left(), area.top());
    std::fill_n(first, area.width(), kOpaque | color);
    for (int y = area.top() + 1; y <= area.bottom(); ++y)
        std::copy_n(first, area.width(), PixelAt(*FImage, area.left(), y));
}

void TSurface::Fill(const TRect& rect, TColor color)
{
    if (const TRect allowed = BeginDrawing(rect); !allowed.Empty())
        FillImage(ToImage(allowed), color);
}

void TSurface::DrawGlyph(const TGlyph& glyph, const QRect& cell, const QRect& clip)
{
    const QRect inked(cell.left(), cell.top() + glyph.firstRow, glyph.width, glyph.endRow - glyph.firstRow);
    const QRect area = inked & cell & clip;
    if (area.isEmpty())
        return;
    const TColor pen = FCanvas.PenColor();
    const TColor brush = FCanvas.BrushColor();
    const int width = area.width();
    const qsizetype stride = FImage->bytesPerLine() / sizeof(QRgb);
    const std::uint8_t* ink = &glyph.ink[(area.top() - cell.top()) * glyph.width + area.left() - cell.left()];
    QRgb* pixels = PixelAt(*FImage, area.left(), area.top());
    for (int row = 0, rows = area.height(); row < rows; ++row) {
        for (int x = 0; x < width; ++x)
            pixels[row * stride + x] = Blend(pen, brush, ink[row * glyph.width + x]);
    }
}

template <class Character>
void TSurface::DrawText(TPoint origin, std::basic_string_view<Character> text,
                        std::span<const TRealCharacter> real)
{
    const TFont& font = FCanvas.Font();
    const TRect allowed = BeginDrawing(RectAt(origin.x, origin.y, text.size() * font.Width(), font.Height()));
    if (allowed.Empty())
        return;
    if (!FGlyphs || !FGlyphs->Serves(font, FScale))
        FGlyphs = std::make_unique<TGlyphSet>(font, FScale);

    const QRect clip = ToImage(allowed);
    FillImage(clip, FCanvas.BrushColor());
    TRect cell = RectAt(origin.x, origin.y, font.Width(), font.Height());
    auto nextReal = real.begin();
    for (int index = 0; const Character character : text) {
        const TGlyph* glyph = nullptr;
        if (nextReal != real.end() && nextReal->cell == index)
            glyph = FGlyphs->OfRealCharacter((nextReal++)->character);
        if (glyph)
            DrawGlyph(*glyph, ToImage(cell), clip);
        else if (character != ' ')
            DrawGlyph(GlyphOf(*FGlyphs, character), ToImage(cell), clip);
        cell = RectAt(cell.right, cell.bottom, font.Width(), font.Height());
        ++index;
    }
}

template void TSurface::DrawText(TPoint, std::string_view, std::span<const TRealCharacter>);
template void TSurface::DrawText(TPoint, std::u32string_view, std::span<const TRealCharacter>);

} // namespace quorvan
