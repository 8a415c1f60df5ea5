// The surface of a control that draws itself, and its caret.
#pragma once

#include "platform/toolkit/fonts.h"
#include "platform/toolkit/geometry.h"

#include <span>
#include <string_view>

namespace quorvan {

class TControl;
class TSurface;

// A cell whose byte stands for a character that the code page lacks, and that character.
struct TRealCharacter {
    int cell = 0; // from 0
    char32_t character = 0;
};

// What is drawn stays until it is drawn over, and reaches the screen with the next frame. Drawing works at any
// time, but belongs in Paint: Invalidate costs next to nothing, and Paint runs at most once a frame.
class TCanvas {
public:
    explicit TCanvas(TSurface& surface) : FSurface(surface) {}

    TColor PenColor() const { return FPenColor; }
    void SetPenColor(TColor color) { FPenColor = color; }
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor color) { FBrushColor = color; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont = font; } // TControl::SetFont sets it too

    void FillRect(const TRect& rect, TColor color);

    // One cell of the font for each byte, pen on brush. (x, y) is the bottom left corner of the first cell.
    void TextOut(int x, int y, std::string_view text);
    void TextOut(int x, int y, std::u32string_view characters);
    // The cells of `real`, in order, show their character instead, where the font has it.
    void TextOut(int x, int y, std::string_view text, std::span<const TRealCharacter> real);

    // A rectangle that is shown inverted, above whatever is drawn. An empty one shows nothing.
    void SetDropMark(const TRect& mark);

private:
    TSurface& FSurface;
    TColor FPenColor = clBlack;
    TColor FBrushColor = clWhite;
    TFont FFont;
};

// A blinking, inverted rectangle above the canvas, seen while it is shown and its control has the focus. Drawing
// does not disturb it, and every operation is cheap.
class TCaret {
public:
    explicit TCaret(TSurface& surface) : FSurface(surface) {}

    void SetSize(int width, int height);
    void SetPos(TPoint bottomLeft);
    void Show(); // these two do not nest
    void Hide();

    const TRect& Rect() const { return FRect; }
    bool Shown() const { return FShown; }

private:
    void Change(const TRect& rect, bool shown);

    TSurface& FSurface;
    TRect FRect;
    bool FShown = false;
};

} // namespace quorvan
