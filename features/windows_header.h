// What the header of a Windows program (PE format) says about it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvan {

struct TWindowsExeType {
    bool is64Bit = false;
    bool isConsole = false;

    bool operator==(const TWindowsExeType&) const = default;
};

// Nothing for an unknown format, and for one whose header does not lie within the first 1000 bytes.
std::optional<TWindowsExeType> ParseWindowsExeType(std::span<const std::uint8_t> fileStart);
std::optional<TWindowsExeType> ReadWindowsExeType(std::string_view path);

} // namespace quorvan
