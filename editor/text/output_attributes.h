// The colours that a line's attribute list gives its characters.
#pragma once

#include "editor/core/line_list.h"

namespace quorvan {

// These two codes stand for the view's own colours. Any other is an index of the colour table.
inline constexpr std::uint8_t kViewForeground = 39;
inline constexpr std::uint8_t kViewBackground = 49;
inline constexpr std::uint8_t kStderrForeground = 38;
inline constexpr std::uint8_t kStderrBackground = 48;

// A style's code is the number of its bit.
enum TStyleCode : std::uint8_t { stItalic, stUnderline, stOutline, stStrikeout, stBold, stReset = 255 };

// By default the view's own colours.
struct TOutputColours {
    std::uint8_t foreground = kViewForeground;
    std::uint8_t background = kViewBackground;
    std::uint8_t styles = 0;

    bool operator==(const TOutputColours&) const = default;

    void Apply(const TOutputAttr& attr)
    {
        switch (attr.kind) {
        case TOutputAttr::Foreground: foreground = attr.code; break;
        case TOutputAttr::Background: background = attr.code; break;
        case TOutputAttr::Style: styles = attr.code <= stBold ? styles | 1 << attr.code : 0; break;
        }
    }
};

constexpr TOutputColours StreamColours(bool standardError)
{
    return standardError ? TOutputColours{kStderrForeground, kStderrBackground} : TOutputColours{};
}

// A line without a list is in the colours of its stream throughout, so that a flood of either costs no list. A
// list, where there is one, starts from the view's own colours.
inline TOutputColours FirstColours(const TLine& line)
{
    return line.AttrList().empty() ? StreamColours((line.Flags & lfStderr) != 0) : TOutputColours{};
}

inline void AppendChange(std::vector<TOutputAttr>& attrs, int col, TOutputColours from, TOutputColours to)
{
    const auto column = static_cast<std::uint16_t>(col);
    if (to.foreground != from.foreground)
        attrs.push_back({column, TOutputAttr::Foreground, to.foreground});
    if (to.background != from.background)
        attrs.push_back({column, TOutputAttr::Background, to.background});
    if (from.styles & ~to.styles) {
        attrs.push_back({column, TOutputAttr::Style, stReset});
        from.styles = 0;
    }
    const unsigned added = to.styles & ~from.styles;
    for (std::uint8_t style = 0; added >> style != 0; ++style) {
        if (added >> style & 1)
            attrs.push_back({column, TOutputAttr::Style, style});
    }
}

} // namespace quorvan
