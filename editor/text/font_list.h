// The text form of edifonts.ini: one font a line, as "Face 18*8" (height and width) or "Face 12" (scalable).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

constexpr std::size_t kMaxFontEntries = 200;
constexpr std::string_view kDefaultFontLine = "System VIO 18*8";

struct TFontDescription {
    std::string Descriptor; // the line without its comment
    std::string FaceName;
    std::string MenuText;
    int Width = 0; // 0 for a scalable font
    int Height = 0;
};

std::string FormatFontLine(std::string_view faceName, int height, int width);

// Nothing for a line without a height.
std::optional<TFontDescription> ParseFontLine(std::string_view line);

// Never empty: a file that names no font gives the default one.
std::vector<TFontDescription> ParseFontList(std::string_view contents);

} // namespace quorvan
