// The least that passes for an MS Word DOC file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvan::test {

// Text written by DocFile starts at byte 512 + 0x600 = 2048 of the file.
inline constexpr std::uint32_t kDocHeaderOffset = 512;
inline constexpr std::uint32_t kDocTextBegin = 0x600; // from the header

// Stores both numbers in bytes 536 to 543, low byte first: `begin` in the first four, `end` in the
// next four. The file must already reach that far, since `file[...]` does not grow the string.
inline std::string WithTextRange(std::string file, std::uint32_t begin, std::uint32_t end)
{
    constexpr std::size_t kRangeField = 536;
    const std::uint64_t range = std::uint64_t{end} << 32 | begin;
    for (std::size_t i = 0; i < sizeof range; ++i)
        file[kRangeField + i] = static_cast<char>(range >> 8 * i);
    return file;
}

inline std::string DocFile(std::string_view text)
{
    std::string file = "\xD0\xCF";
    file.resize(4096);
    file.replace(kDocHeaderOffset + kDocTextBegin, text.size(), text);
    return WithTextRange(file, kDocTextBegin, kDocTextBegin + text.size());
}

} // namespace quorvan::test
