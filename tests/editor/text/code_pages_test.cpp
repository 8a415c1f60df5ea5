/*
 * Checks the conversions between code page 850, ANSI and UTF-8, which change a string in place,
 * and the upper-casing used for commands.
 */
#include "editor/text/code_pages.h"

#include "platform/system/text.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

TEST(CodePages, BuffersAreConverted)
{
    // The e in Größe is written as \x65 because a plain e would be read as another digit of the
    // hexadecimal escape before it.
    const struct {
        const char* name;
        void (*convert)(std::string&);
        std::string from;
        std::string to;
    } cases[] = {
        {"letters to ANSI", Cp850ToAnsiBuffer, "Größe ■"_850, "Gr\xF6\xDF\x65 \x95"},
        {"letters from ANSI", AnsiToCp850Buffer, "Gr\xF6\xDF\x65 \x95", "Größe ■"_850},
        {"a letter wins over a box character", AnsiToCp850Buffer, "\xC4\xB0\xAC\xFF\x9F", "\x8E\xF8\xAA\x98\x9F"},
        {"quotes, and what has no counterpart", AnsiToCp850Buffer, "\x82\x92\x84\x93\x91\xA0\x80", "''\"\"  \xD5"},
        {"from UTF-8", Utf8ToAnsiBuffer, "aää€Ÿ", "a\xE4\xE4\x80\x9F"},
        {"other sequences stay", Utf8ToAnsiBuffer, "😀─\xC3(\xE2\x82", "😀─\xC3(\xE2\x82"},
        {"to UTF-8", AnsiToUtf8Buffer, "a\xE4\x80\x9F\xFF", "aä€Ÿÿ"},
    };
    // Binds to a copy, since the conversion overwrites its argument and the table is const.
    for (auto [name, convert, text, expected] : cases) {
        convert(text);
        EXPECT_EQ(text, expected) << name;
    }
}

TEST(CodePages, EveryAnsiCodeSurvivesUtf8)
{
    std::string all;
    // Includes code 0, so the conversions must go by the length of the string and not stop at a
    // zero.
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    std::string text = all;
    AnsiToUtf8Buffer(text);
    Utf8ToAnsiBuffer(text);
    EXPECT_EQ(text, all);
}

TEST(CodePages, CommandsKnowOnlyTheGermanCapitals)
{
    EXPECT_EQ(UpperCase850("az äöü ßé1"_850), "AZ ÄÖÜ ßé1"_850);
}

} // namespace
} // namespace quorvan
