// The colours that tell one session from another.
#pragma once

#include "platform/toolkit/geometry.h"

#include <optional>

namespace quorvan {

struct TTextColors {
    TColor text;
    TColor background;
};

inline constexpr TTextColors kDefaultColors{clLtGray, clBlack};

// For "/COLOR:": the last two digits, 1 to 5, pick the tint; 1 to 5 are light on dark, 101 and above dark on
// light. Any other number has no colours.
std::optional<TTextColors> NumberedColors(int number);

// The user's colours, with the background of any but the first of five instances tinted.
TTextColors InstanceColors(int instanceNumber, TTextColors chosen);

} // namespace quorvan
