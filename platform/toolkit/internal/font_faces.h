// The faces and cell sizes behind the fonts.
#pragma once

#include <string_view>

namespace quorvan {

inline constexpr std::string_view kVioFace = "System VIO";
inline constexpr std::string_view kSansFace = "Helv";

struct TCellSize {
    int height;
    int width;

    bool operator==(const TCellSize&) const = default;
};

// Ascending, since the next font of the list is to be the larger one. System VIO is listed with the first dozen.
inline constexpr TCellSize kCellSizes[] = {{8, 5},   {10, 5},  {10, 6},  {12, 6}, {14, 6}, {12, 7},
                                           {14, 7},  {16, 7},  {14, 8},  {16, 8}, {18, 8}, {20, 10},
                                           {24, 12}, {28, 14}, {32, 16}, {40, 20}};
inline constexpr int kVioSizeCount = 12;
inline constexpr TCellSize kDefaultCell{18, 8};

// From the dots of a capital umlaut down to the lowest of a "g" and an underscore, which must all show in a cell.
inline constexpr char kHighestAndLowestInk[] = "Äg_"; // UTF-8

} // namespace quorvan
