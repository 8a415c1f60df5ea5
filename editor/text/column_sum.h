// Text that forms a column: adding up its numbers, and telling a column from running text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvan {

class TColumnSum {
public:
    TColumnSum(char thousandSeparator, char decimalSeparator);

    // False when the cell holds a character that no number has; the column then has no sum.
    [[nodiscard]] bool Add(std::string_view cell);

    // The sum with as many decimals as the longest fraction had; nothing when no cell held a number.
    std::optional<std::string> Text() const;

private:
    bool IsNumberChar(char c) const;
    std::string WithoutSeparators(std::string_view cell) const;

    char FThousandSeparator;
    char FDecimalSeparator;
    std::optional<double> FSum;
    int FDecimals = 0;
};

enum class TTextShape { OneLine, Ragged, Column };

// A column has several lines of one length, empty lines aside, and no line end after the last.
TTextShape ShapeOfText(std::string_view text);

} // namespace quorvan
