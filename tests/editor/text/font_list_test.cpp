/*
 * Checks reading the font list, one font to a line with its height and an optional width, and
 * writing such lines.
 */
#include "editor/text/font_list.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

std::string Describe(const std::vector<TFontDescription>& fonts)
{
    std::string text;
    for (const TFontDescription& font : fonts)
        text += "[" + font.FaceName + "|" + std::to_string(font.Height) + "|" + std::to_string(font.Width) + "]";
    return text;
}

TEST(FontList, ReadsTheLinesThatNameAFont)
{
    const struct {
        const char* contents;
        const char* fonts;
    } cases[] = {
        {"Courier 13*8 (small)\r\nCourier New 12\nLast 9*x", "[Courier|13|8][Courier New|12|0][Last|9|0]"},
        {"..Off 13*8\r\n\r\nNo size\r\nA 0*8\r\nB -3\r\nC 99999999999\r\nOn 1*-2\r\n", "[On|1|0]"},
        {"", "[System VIO|18|8]"},
        {"Nothing usable\r\n", "[System VIO|18|8]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ParseFontList(c.contents)), c.fonts);
    // The remark in parentheses is dropped, and the sign of the height makes no difference to the
    // line written.
    EXPECT_EQ(ParseFontLine("Courier 13*8 (small)")->Descriptor, FormatFontLine("Courier", -13, 8));
}

// Only a line that gives an entry counts toward the 200.
TEST(FontList, StopsWhenTheListIsFull)
{
    std::string contents = "No size\r\n..Mono 9*8\r\n";
    for (int height = 1; height <= 250; ++height)
        contents += FormatFontLine("Mono", height, 8) + "\r\n";
    const auto fonts = ParseFontList(contents);
    ASSERT_EQ(fonts.size(), 200U);
    // Had the two unusable lines at the top counted, the last height would be 198.
    EXPECT_EQ(fonts.back().Height, 200);
}

} // namespace
} // namespace quorvan
