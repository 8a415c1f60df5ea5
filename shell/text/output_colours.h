// The colours of a command's output, and what an SGR sequence does to them.
#pragma once

#include "editor/text/output_attributes.h"

#include <span>

namespace quorvan {

// A colour code is the SGR value that selects it, and also its index in the editor's colour table.
inline constexpr std::uint8_t kFirstForeground = 30;
inline constexpr std::uint8_t kFirstBackground = 40;

// White text and a black background stand for the stream's own colours, and so does a reset, with no styles:
// programs end every coloured word with one, and expect the text behind it to be plain.
TOutputColours ApplySgr(TOutputColours colours, std::span<const int> parameters, TOutputColours stream);

} // namespace quorvan
