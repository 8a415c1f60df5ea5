// The words of the locate field, and where they stand in a line.
#pragma once

#include "editor/text/text_matcher.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quorvan {

// For each column, the number of the word that covers it, or 0. Column 0 and the last one are never covered.
using TMatchMap = std::array<std::uint8_t, 257>;

class TLocateWords {
public:
    TLocateWords() = default;
    // The words are separated by ";", and an empty one ends the list. Case does not matter.
    TLocateWords(std::string_view text, bool ansi);

    // Where two words overlap, the later one counts. Nothing when no word occurs.
    std::optional<TMatchMap> LineMatches(std::string_view line);

private:
    struct TWord {
        TTextMatcher matcher;
        int length;
    };

    std::vector<TWord> FWords;
};

// The first column of the match behind or before `col`, passing over the one that covers `col`.
std::optional<int> NextMatchColumn(const TMatchMap& map, int col);
std::optional<int> PreviousMatchColumn(const TMatchMap& map, int col);

} // namespace quorvan
