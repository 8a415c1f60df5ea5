// The words of the locate field, and where they stand in a line.
#pragma once

#include "editor/text/text_matcher.h"
#include "platform/system/full_text.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvan {

// For each column, the number of the word that covers it, or 0. Column 0 and the last one are never covered.
using TMatchMap = std::array<std::uint8_t, 257>;

class TLocateWords {
public:
    TLocateWords() = default;
    // The words are separated by ";", and an empty one ends the list. Case does not matter. A word with stand-ins
    // finds their real characters only, and a plain one no stand-in.
    TLocateWords(const sys::FullText& text, bool ansi);
    TLocateWords(std::string_view text, bool ansi) : TLocateWords(sys::FullText(text), ansi) {}

    // Where two words overlap, the later one counts. Nothing when no word occurs.
    std::optional<TMatchMap> LineMatches(std::string_view line, std::span<const sys::StandIn> standIns = {});

private:
    struct TWord {
        TTextMatcher matcher;
        int length;
        std::vector<sys::StandIn> standIns;
    };

    std::vector<TWord> FWords;
};

// The first column of the match behind or before `col`, passing over the one that covers `col`.
std::optional<int> NextMatchColumn(const TMatchMap& map, int col);
std::optional<int> PreviousMatchColumn(const TMatchMap& map, int col);

} // namespace quorvan
