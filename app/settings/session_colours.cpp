/*
 * Works out pairs of text and background colour, either from a number alone or by tinting the
 * background of given colours, both from one table of tints.
 */
#include "app/settings/session_colours.h"

#include "editor/orvforms.h"

namespace quorvan {
namespace {

constexpr TColor kTints[] = {clBlack, 0x00008B, 0x006400, 0x800000, clYellow};
constexpr int kTintCount = std::size(kTints);
constexpr int kFirstLightNumber = 100;
constexpr int kWhiteNumber = 101;
constexpr double kTintInLight = 0.1;
constexpr double kTintInDark = 0.5;
constexpr int kMiddleBrightness = 384; // of the sum of red, green and blue

TColor LightTint(TColor tint)
{
    return BlendColor(clWhite, tint, kTintInLight);
}

TColor DarkTint(TColor tint)
{
    return BlendColor(clBlack, tint, kTintInDark);
}

} // namespace

std::optional<TTextColors> NumberedColors(int number)
{
    // 103 gives index 2. 100 gives -1 and 6 gives 5, so neither has colours.
    const int index = number % kFirstLightNumber - 1;
    if (index < 0 || index >= kTintCount)
        return std::nullopt;
    if (number < kFirstLightNumber)
        return TTextColors{clLtGray, DarkTint(kTints[index])};
    // Only 101 itself is white; 201, 301 and so on are a light grey.
    return TTextColors{clBlack, number == kWhiteNumber ? clWhite : LightTint(kTints[index])};
}

TTextColors InstanceColors(int instanceNumber, TTextColors chosen)
{
    // Instances 1 and 6 give index 0 and keep the chosen colours; 8 gives 2. Black text sums to 0,
    // below 384, and so gets a light background.
    const int index = (instanceNumber - 1) % kTintCount;
    if (index <= 0)
        return chosen;
    const TColor tint = kTints[index];
    const bool darkText = RedOf(chosen.text) + GreenOf(chosen.text) + BlueOf(chosen.text) < kMiddleBrightness;
    return {chosen.text, darkText ? LightTint(tint) : DarkTint(tint)};
}

} // namespace quorvan
