// Finds a text in one line after another.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvan {

// The columns from `begin` up to, but without, `end`. They count from 1.
struct TColumnRange {
    int begin = 1;
    int end = 1;

    int Width() const { return end - begin; }
};

class TTextMatcher {
public:
    // `ansi` tells the code page of the text and the lines: Windows-1252, otherwise code page 850.
    TTextMatcher(std::string_view text, bool matchCase, bool ansi);

    // The column of the first or the last occurrence that lies wholly in `range`. An empty text occurs nowhere.
    std::optional<int> FindFirst(std::string_view line, TColumnRange range);
    std::optional<int> FindLast(std::string_view line, TColumnRange range);

private:
    std::string_view Comparable(std::string_view line, TColumnRange range);
    std::optional<int> ColumnOf(std::size_t offset, TColumnRange range) const;

    std::string FText;
    std::string FFolded; // kept between lines, so that a long search allocates once
    bool FMatchCase;
    bool FAnsi;
};

} // namespace quorvan
