/*
 * Applies the parameters of one SGR sequence to a set of colours, from left to right, so that a
 * later code overrides an earlier one. The stream's own colours are passed in because resets and
 * default codes return to them. Codes that are not handled leave the colours as they are.
 */
#include "shell/text/output_colours.h"

namespace quorvan {
namespace {

// Codes 30 to 36 and 41 to 47 have no names here, since ApplySgr takes them by range and stores
// them unchanged.
enum Sgr {
    sgrReset = 0,
    sgrBold = 1,
    sgrItalic = 3,
    sgrUnderline = 4,
    sgrStrikeout = 9,
    sgrNormalIntensity = 22,
    sgrNotItalic = 23,
    sgrNotUnderlined = 24,
    sgrNotStrikeout = 29,
    sgrWhiteText = 37,
    sgrExtendedText = 38,
    sgrDefaultText = 39,
    sgrBlackBackground = 40,
    sgrExtendedBackground = 48,
    sgrDefaultBackground = 49,
    sgrExtendedUnderline = 58,
};

// An extended colour goes on with "5;index" or "2;red;green;blue".
std::size_t ExtendedColourLength(std::span<const int> rest)
{
    constexpr int kRgb = 2;
    constexpr int kIndexed = 5;
    if (rest.empty())
        return 0;
    // The count includes the mode itself: 2 and three components make 4, 5 and an index make 2. An
    // unknown mode is skipped alone.
    return rest[0] == kRgb ? 4 : rest[0] == kIndexed ? 2 : 1;
}

} // namespace

TOutputColours ApplySgr(TOutputColours colours, std::span<const int> parameters, TOutputColours stream)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        switch (const int value = parameters[i]) {
        case sgrReset: colours = stream; break;
        // The styles are a set of bits, and the st constants are bit numbers, so styles add up
        // until each is switched off or a reset comes.
        case sgrBold: colours.styles |= 1 << stBold; break;
        case sgrItalic: colours.styles |= 1 << stItalic; break;
        case sgrUnderline: colours.styles |= 1 << stUnderline; break;
        case sgrStrikeout: colours.styles |= 1 << stStrikeout; break;
        case sgrNormalIntensity:
            colours.styles = static_cast<std::uint8_t>(colours.styles & ~(1 << stBold));
            break;
        case sgrNotItalic: colours.styles = static_cast<std::uint8_t>(colours.styles & ~(1 << stItalic)); break;
        case sgrNotUnderlined:
            colours.styles = static_cast<std::uint8_t>(colours.styles & ~(1 << stUnderline));
            break;
        case sgrNotStrikeout:
            colours.styles = static_cast<std::uint8_t>(colours.styles & ~(1 << stStrikeout));
            break;
        case sgrWhiteText:
        case sgrDefaultText: colours.foreground = stream.foreground; break;
        case sgrBlackBackground:
        case sgrDefaultBackground: colours.background = stream.background; break;
        case sgrExtendedText:
        case sgrExtendedBackground:
        // The colour is not shown, but its numbers must be skipped, or they would be read as
        // codes. In 38;2;1;31;4;3 the loop passes over 2;1;31;4 and goes on with 3, italic;
        // otherwise it would also set bold, red and underline. A sequence cut short takes i past
        // the end, which just ends the loop.
        case sgrExtendedUnderline: i += ExtendedColourLength(parameters.subspan(i + 1)); break;
        default:
            // Other values change nothing, among them the bright colours from 90 on and the -1 of
            // a void parameter.
            if (value >= kFirstForeground && value < sgrWhiteText)
                colours.foreground = static_cast<std::uint8_t>(value);
            else if (value > sgrBlackBackground && value < sgrExtendedBackground)
                colours.background = static_cast<std::uint8_t>(value);
        }
    }
    return colours;
}

} // namespace quorvan
