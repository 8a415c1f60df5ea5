// Finds a text in one line after another.
#pragma once

#include <array>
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

// The lines are compared where they are, through a table of upper-case letters, so that a search through a long
// text neither copies a line nor calls a function for each character. A window of the text's length moves along
// the line, and the character at its leading edge tells how far it may jump.
class TTextMatcher {
public:
    // `ansi` tells the code page of the text and the lines: Windows-1252, otherwise code page 850.
    TTextMatcher(std::string_view text, bool matchCase, bool ansi);

    // The column of the first or the last occurrence that lies wholly in `range`. An empty text occurs nowhere.
    std::optional<int> FindFirst(std::string_view line, TColumnRange range) const;
    std::optional<int> FindLast(std::string_view line, TColumnRange range) const;

private:
    static std::string_view Part(std::string_view line, TColumnRange range);
    unsigned char Folded(char ch) const { return FFold[static_cast<unsigned char>(ch)]; }
    bool MatchesAt(const char* where) const;
    std::optional<int> ColumnOf(std::size_t offset, TColumnRange range) const;

    std::string FText;                      // upper-cased, unless case matters
    std::array<unsigned char, 256> FFold{}; // each character as it is compared
    // How far the window may move on, by the character at its last column (forward) or its first (backward).
    std::array<unsigned char, 256> FForwardJump{};
    std::array<unsigned char, 256> FBackwardJump{};
    bool FMatchCase;
};

} // namespace quorvan
