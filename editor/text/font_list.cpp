#include "editor/text/font_list.h"

#include "platform/system/text.h"

#include <cstdlib>

namespace quorvan {
namespace {

constexpr std::size_t kMaxFontLineLength = 255;
constexpr std::size_t kMaxMenuTextLength = 35;
constexpr int kMaxFontSize = 32767;
constexpr std::string_view kDisabledPrefix = "..";

// 0 for anything but a whole number that a font size can be.
int ParseSize(std::string_view text)
{
    const int size = sys::ParseInt(text).value_or(0);
    return size > 0 && size <= kMaxFontSize ? size : 0;
}

} // namespace

std::string FormatFontLine(std::string_view faceName, int height, int width)
{
    return std::string(faceName) + ' ' + std::to_string(std::abs(height)) + '*' + std::to_string(width);
}

std::optional<TFontDescription> ParseFontLine(std::string_view line)
{
    line = line.substr(0, line.find('('));
    if (line.ends_with(' '))
        line.remove_suffix(1);

    const std::size_t blank = line.rfind(' ');
    const bool hasFace = blank != std::string_view::npos;
    const std::string_view size = hasFace ? line.substr(blank + 1) : line;
    const std::size_t star = size.find('*');
    const int height = ParseSize(size.substr(0, star));
    if (height == 0)
        return std::nullopt;
    return TFontDescription{.Descriptor = std::string(line),
                            .FaceName = std::string(line.substr(0, hasFace ? blank : 0)),
                            .MenuText = std::string(line.substr(0, kMaxMenuTextLength)),
                            .Width = star == std::string_view::npos ? 0 : ParseSize(size.substr(star + 1)),
                            .Height = height};
}

std::vector<TFontDescription> ParseFontList(std::string_view contents)
{
    std::vector<TFontDescription> fonts;
    for (const std::string& line : sys::SplitLines(contents)) {
        if (fonts.size() == kMaxFontEntries)
            break;
        if (line.starts_with(kDisabledPrefix))
            continue;
        if (auto font = ParseFontLine(line.substr(0, kMaxFontLineLength)))
            fonts.push_back(std::move(*font));
    }
    if (fonts.empty())
        fonts.push_back(*ParseFontLine(kDefaultFontLine));
    return fonts;
}

} // namespace quorvan
