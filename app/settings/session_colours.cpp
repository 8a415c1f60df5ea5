#include "app/settings/session_colours.h"

#include "editor/orvforms.h"

namespace quorvan {
namespace {

constexpr TColor kTints[] = {clBlack, 0x00008B, 0x006400, 0x800000, clYellow};
constexpr int kTintCount = std::size(kTints);
constexpr int kFirstLightNumber = 100;
constexpr double kTintInLight = 0.1;
constexpr double kTintInDark = 0.5;
constexpr int kMiddleBrightness = 384; // of the sum of red, green and blue

TColor Tinted(TColor tint, bool light)
{
    if (!light)
        return BlendColor(clBlack, tint, kTintInDark);
    return tint == clBlack ? clWhite : BlendColor(clWhite, tint, kTintInLight);
}

} // namespace

std::optional<TTextColors> NumberedColors(int number)
{
    const int index = number % kFirstLightNumber - 1;
    if (index < 0 || index >= kTintCount)
        return std::nullopt;
    const bool light = number >= kFirstLightNumber;
    return TTextColors{light ? clBlack : clLtGray, Tinted(kTints[index], light)};
}

TTextColors InstanceColors(int instanceNumber, TTextColors chosen)
{
    const int index = (instanceNumber - 1) % kTintCount;
    const bool darkText = RedOf(chosen.text) + GreenOf(chosen.text) + BlueOf(chosen.text) < kMiddleBrightness;
    return index > 0 ? TTextColors{chosen.text, Tinted(kTints[index], darkText)} : chosen;
}

} // namespace quorvan
