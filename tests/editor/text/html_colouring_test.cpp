/*
 * Feeds HTML to the scanner one character at a time and compares the part reported for each with a
 * row of letters, then checks which file names count as HTML.
 */
#include "editor/text/html_colouring.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

TEST(HtmlColouring, TellsThePartsApart)
{
    // The value that Scan returns is the index of its letter here, so the letters must stand in
    // the order of those values.
    constexpr std::string_view kLetterOfPart = ".tqide";
    const struct {
        std::string_view text;
        std::string_view parts;
    } cases[] = {
        {R"(x<a href="y">z>)", //
         R"(.dtttttttqqqd..)"},
        {R"(<a b='>"c"d'>)", //
         R"(dttttqqiiiqqd)"},
        {R"(<a b="it's" c>d)", //
         R"(dttttqqqiiqttd.)"},
        {R"(a&lt;"b<c d="&e;">)", //
         R"(.eeee..dttttqeeeqd)"},
        {R"(a & b<i>c)", //
         R"(..eeedede)"},
    };
    for (const auto& c : cases) {
        THtmlScanner scanner;
        std::string parts;
        for (const char ch : c.text)
            parts += kLetterOfPart[static_cast<std::size_t>(scanner.Scan(ch))];
        EXPECT_EQ(parts, c.parts) << c.text;
    }
}

TEST(HtmlColouring, KnowsFilesByTheirExtension)
{
    for (const char* name : {"a.Htm", "C:\\x.y\\a.HTML", "a.xml", "a.xsd"})
        EXPECT_TRUE(IsHtmlFileName(name)) << name;
    // The last extension must match as a whole: "a.xml.bak" fails although it contains ".xml".
    for (const char* name : {"a.shtml", "html", "a.xml.bak", ""})
        EXPECT_FALSE(IsHtmlFileName(name)) << name;
}

} // namespace
} // namespace quorvan
