#include "platform/toolkit/canvas.h"

#include "platform/toolkit/internal/surface.h"

namespace quorvan {

void TCanvas::FillRect(const TRect& rect, TColor color)
{
    FSurface.Fill(rect, color);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    FSurface.DrawText({x, y}, text);
}

void TCanvas::TextOut(int x, int y, std::u32string_view characters)
{
    FSurface.DrawText({x, y}, characters);
}

void TCanvas::TextOut(int x, int y, std::string_view text, std::span<const TRealCharacter> real)
{
    FSurface.DrawText({x, y}, text, real);
}

void TCanvas::SetDropMark(const TRect& mark)
{
    FSurface.SetDropMark(mark);
}

void TCaret::SetSize(int width, int height)
{
    Change(RectAt(FRect.left, FRect.bottom, width, height), FShown);
}

void TCaret::SetPos(TPoint bottomLeft)
{
    Change(RectAt(bottomLeft.x, bottomLeft.y, FRect.Width(), FRect.Height()), FShown);
}

void TCaret::Show()
{
    Change(FRect, true);
}

void TCaret::Hide()
{
    Change(FRect, false);
}

void TCaret::Change(const TRect& rect, bool shown)
{
    if (rect == FRect && shown == FShown)
        return;
    FRect = rect;
    FShown = shown;
    FSurface.RequestFrame();
}

} // namespace quorvan
