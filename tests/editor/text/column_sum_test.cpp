/*
 * Checks adding up a column of cells with German separators, and telling a marked column from
 * ordinary text.
 */
#include "editor/text/column_sum.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvan {
namespace {

std::string GermanSum(const std::vector<std::string_view>& cells)
{
    TColumnSum sum('.', ',');
    for (const std::string_view cell : cells) {
        if (!sum.Add(cell))
            return "no number";
    }
    return sum.Text().value_or("empty");
}

TEST(ColumnSum, AddsWithTheLanguagesSeparators)
{
    EXPECT_EQ(GermanSum({"1.000,5", "      2"}), "1002,5");
    EXPECT_EQ(GermanSum({"+1,25 ", "", "-3", "----"}), "-1,75");
    // Binary fractions would leave a tiny negative remainder here; the sum must be a plain zero
    // that keeps its one decimal.
    EXPECT_EQ(GermanSum({"0,3", "-0,1", "-0,2"}), "0,0");
    EXPECT_EQ(GermanSum({"1.000.000", "1.5"}), "1000001,5");
    // In the first cell the blanks fill up three places, so the point separates thousands and the
    // cell is 15; in the second it is a decimal point.
    EXPECT_EQ(GermanSum({"1.5  ", "  1.5"}), "16,5"); // blanks behind a separator count as the digits after it
    EXPECT_EQ(GermanSum({"1", "2x"}), "no number");
    EXPECT_EQ(GermanSum({"  ", ""}), "empty");
}

TEST(ColumnSum, TellsAColumnFromRunningText)
{
    EXPECT_EQ(ShapeOfText("abc"), TTextShape::OneLine);
    // Empty lines do not count when widths are compared, but a line end after the last line makes
    // the text ragged.
    EXPECT_EQ(ShapeOfText("ab\r\n\r\ncd\r\nef"), TTextShape::Column);
    EXPECT_EQ(ShapeOfText("ab\r\nc\r\nef"), TTextShape::Ragged);
    EXPECT_EQ(ShapeOfText("ab\r\ncd\r\n"), TTextShape::Ragged);
}

} // namespace
} // namespace quorvan
