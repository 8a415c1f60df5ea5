/*
 * Checks how a single paragraph is broken at a width of ten, and how text with line ends and tabs
 * is passed on line by line with the kind of ending each line has.
 */
#include "editor/text/line_breaking.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

constexpr int kWidth = 10;

TEST(LineBreaking, BreaksAParagraphBehindItsLastBlankOrInsideALongWord)
{
    // A blank may stand one column beyond the width: "0123456789 " stays whole with eleven
    // characters, and an empty line follows it.
    const struct {
        const char* text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {""}},
        {"just fits.", {"just fits."}},
        {"one two three", {"one two ", "three"}},
        {"0123456789 x", {"0123456789 ", "x"}},
        {"0123456789 ", {"0123456789 ", ""}},
        {"a 0123456789abc", {"a ", "0123456789", "abc"}},
        {"runs of      blanks", {"runs of    ", "  blanks"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BreakParagraph(c.text, kWidth), c.lines) << c.text;
}

TEST(LineBreaking, InsertedTextEndsItsLinesAtCrLfOnly)
{
    // Tabs become blanks up to the next multiple of eight before the text is broken. Behind
    // "12345678" that makes eight, of which three fill the line to eleven and five begin the next.
    const struct {
        const char* text;
        const char* lines; // "~" behind a wrapped line, "$" for a line end
    } cases[] = {
        {"a\r\n\r\nb", "a$$b"},
        {"a\r\n", "a$"},
        {"a\nb\rc", "a\nb\rc"},
        {"0123456789\r\nb", "0123456789$b"},
        {"0123456789ab cd\r\n", "0123456789~ab cd$"},
        {"a\tb", "a       b"},
        {"12345678\tb", "12345678   ~     b"},
    };
    for (const auto& c : cases) {
        std::string lines;
        BreakText(c.text, kWidth, [&](const std::string& line, TLineEnding ending) {
            lines += line + (ending == TLineEnding::Wrapped ? "~" : ending == TLineEnding::CrLf ? "$" : "");
        });
        EXPECT_EQ(lines, c.lines);
    }
}

} // namespace
} // namespace quorvan
