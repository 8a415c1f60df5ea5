// The colours that a line's attribute list gives its characters.
#pragma once

#include "editor/core/line_list.h"

namespace quorvan {

// These two codes stand for the view's own colours. Any other is an index of the colour table.
inline constexpr std::uint8_t kViewForeground = 39;
inline constexpr std::uint8_t kViewBackground = 49;

// A style's code is the number of its bit.
enum TStyleCode : std::uint8_t { stItalic, stUnderline, stOutline, stStrikeout, stBold, stReset = 255 };

// Every line begins with the default, so one in the view's own colours needs no list at all.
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
