// The picture of a control that draws itself: kept in memory, repainted where it is dirty, and shown with the
// caret and the drop mark above it.
#pragma once

#include "platform/toolkit/canvas.h"
#include "platform/toolkit/internal/frames.h"
#include "platform/toolkit/internal/peer.h"

#include <memory>
#include <string_view>

class QImage;
class QRect;
class QTimer;

namespace quorvan {

class TGlyphSet;
struct TGlyph;

// The peer of a control that draws itself.
std::unique_ptr<TPeer> MakeSurfacePeer();

class TSurface : public TFrameClient {
public:
    explicit TSurface(QWidget& widget);
    ~TSurface() override;

    void Attach(TControl* control) { FControl = control; }
    TCanvas& Canvas() { return FCanvas; }
    TCaret& Caret() { return FCaret; }

    void Invalidate(const TRect& rect)
    {
        FDirty = Union(FDirty, rect);
        RequestFrame();
    }

    void DrawFrame() override;
    void PaintWidget(const QRect& exposed);

    void Fill(const TRect& rect, TColor color);
    template <class Character>
    void DrawText(TPoint origin, std::basic_string_view<Character> text,
                  std::span<const TRealCharacter> real = {});
    void SetDropMark(const TRect& mark);

private:
    TRect Whole() const;
    bool FitImage();
    void PaintDirty();
    TRect BeginDrawing(const TRect& rect);
    QRect ToImage(const TRect& rect) const;
    void FillImage(const QRect& area, TColor color);
    void DrawGlyph(const TGlyph& glyph, const QRect& cell, const QRect& clip);
    void Present(const TRect& rect);
    void ShowCaretChange();
    void Blink();

    QWidget& FWidget;
    TControl* FControl = nullptr;
    TCanvas FCanvas{*this};
    TCaret FCaret{*this};
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TGlyphSet> FGlyphs;
    TRect FImageRect; // the control's, when the image was made
    double FScale = 1;
    TRect FDirty;    // waits for Paint
    TRect FPainting; // what the running Paint is for
    TRect FDrawn;    // waits for the screen
    TRect FCaretOnScreen;
    TRect FDropMark;
    std::unique_ptr<QTimer> FBlinkTimer;
    int FBlinks = 0;
};

} // namespace quorvan
