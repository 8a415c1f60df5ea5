/*
 * Adds up numbers written as text, and tells whether a text has the shape of a column. Add checks
 * the characters of a cell, strips thousands separators, trims the rest and parses it, while the
 * sum and the largest number of decimals build up in the object; Text then writes the sum with the
 * same decimal separator. ShapeOfText stands apart and keeps no state.
 */
#include "editor/text/column_sum.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace quorvan {

namespace {

constexpr std::size_t kDigitsPerGroup = 3;

bool CountsAsBlank(char c)
{
    // A plus sign goes with the blanks because from_chars accepts none in front of a number.
    return static_cast<unsigned char>(c) <= ' ' || c == '+';
}

std::string_view Trimmed(std::string_view cell)
{
    while (!cell.empty() && CountsAsBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && CountsAsBlank(cell.back()))
        cell.remove_suffix(1);
    return cell;
}

std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.end())
        return std::nullopt;
    return value;
}

} // namespace

TColumnSum::TColumnSum(char thousandSeparator, char decimalSeparator)
    : FThousandSeparator(thousandSeparator), FDecimalSeparator(decimalSeparator)
{}

bool TColumnSum::IsNumberChar(char c) const
{
    return (c >= '0' && c <= '9') || c == '-' || c == FThousandSeparator || c == FDecimalSeparator;
}

std::string TColumnSum::WithoutSeparators(std::string_view cell) const
{
    std::string number;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // With '.' as the thousands separator, "1.234" has three characters behind it and becomes
        // 1234, while "1.23" keeps it, to be read as a decimal point.
        if (cell[i] != FThousandSeparator || cell.size() - i <= kDigitsPerGroup)
            number += cell[i] == FDecimalSeparator ? '.' : cell[i];
    }
    return number;
}

bool TColumnSum::Add(std::string_view cell)
{
    if (!std::ranges::all_of(cell, [this](char c) { return CountsAsBlank(c) || IsNumberChar(c); }))
        return false;

    // Blanks behind a thousands separator count among the three characters that must follow it.
    const std::string digits = WithoutSeparators(cell);
    const std::string number(Trimmed(digits));
    // A cell of allowed characters that is no number, such as a blank one or a lone minus, adds
    // nothing but does not spoil the column.
    if (const std::optional<double> value = ParseNumber(number)) {
        FSum = FSum.value_or(0) + *value;
        if (const std::size_t point = number.find('.'); point != number.npos)
            FDecimals = std::max(FDecimals, static_cast<int>(number.size() - point - 1));
    }
    return true;
}

std::optional<std::string> TColumnSum::Text() const
{
    if (!FSum)
        return std::nullopt;

    // 308 + 4 leaves room for a sign, 309 digits and the point.
    constexpr int kLongestWholePart = std::numeric_limits<double>::max_exponent10 + sizeof("-0.");
    std::string text(kLongestWholePart + FDecimals, '\0');
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), *FSum, std::chars_format::fixed, FDecimals);
    text.resize(written.ptr - text.data());

    // Fractions that cancel leave a tiny rest, of either sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == text.npos)
        text.erase(0, 1);
    // Comes last because the test for a negative zero looks for a point.
    std::ranges::replace(text, '.', FDecimalSeparator);
    return text;
}

TTextShape ShapeOfText(std::string_view text)
{
    if (text.find('\r') == text.npos)
        return TTextShape::OneLine;

    std::size_t width = 0;
    std::size_t length = 0;
    for (const char c : text) {
        if (c == '\r' && length > 0) {
            if (width > 0 && length != width)
                return TTextShape::Ragged;
            width = length;
        }
        length = c == '\r' || c == '\n' ? 0 : length + 1;
    }
    // After "ab\r\n" the length is back at 0 while the width is 2, so the result is Ragged;
    // "ab\r\ncd" ends with 2 and 2 and is a Column.
    return width > 0 && length == width ? TTextShape::Column : TTextShape::Ragged;
}

} // namespace quorvan
