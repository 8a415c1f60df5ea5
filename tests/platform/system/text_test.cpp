/*
 * Compares the conversion between UTF-8 and code page 850 with fixed byte strings, in one call and
 * piece by piece, and then tries the string helpers on empty, signed and malformed input.
 */
#include "platform/system/text.h"

#include <gmock/gmock.h>

namespace quorvan::sys {
namespace {

using testing::ElementsAre;

TEST(Text, TheLiteralIsCodePage850)
{
    // A hex escape takes in every hex digit behind it, so the literal ends after \xE1 to keep the
    // e a character of its own.
    EXPECT_STREQ("Größe"_850, "Gr\x94\xE1"
                              "e");
}

TEST(Text, DecodesAlikeWhereverAReadEnds)
{
    const struct {
        std::string_view what, bytes, text;
    } cases[] = {
        {"letters and boxes", "long enough: Größe ╔═╗", "long enough: Größe ╔═╗"_850},
        {"look-alikes", "‘x’ – “y”…", "'x' - \"y\"..."},
        {"no counterpart", "a日😀b", "a■■b"_850},
        {"bytes of the code page", "Gr\x94\xE1 \xC4\xC4", "Gr\x94\xE1 \xC4\xC4"},
        {"overlong form and surrogate", "\xC0\xAF\xED\xA0\x80", "\xC0\xAF\xED\xA0\x80"},
        {"a sequence broken off by another", "\xE2\x80\xC3\xA4", "\xE2\x80\x84"},
        {"a sequence broken off by the end", "a\xF0\x9F\x98", "a\xF0\x9F\x98"},
    };
    for (const auto& [what, bytes, text] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(FromUtf8(bytes), text);
        // A piece may be empty and a cut may fall inside a character, so the decoder has to keep
        // an unfinished sequence between calls. Flush hands out what is still waiting, such as the
        // three bytes F0 9F 98 at the end of the last case.
        for (std::size_t split = 0; split <= bytes.size(); ++split) {
            Utf8Decoder decoder;
            std::string decoded;
            decoder.Decode(bytes.substr(0, split), decoded);
            decoder.Decode(bytes.substr(split), decoded);
            decoder.Flush(decoded);
            EXPECT_EQ(decoded, text) << "split at " << split;
        }
    }
}

TEST(Text, EveryCharacterSurvivesTheWayOutAndBack)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    EXPECT_TRUE(IsUtf8(ToUtf8(all)));
    EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

TEST(Text, HelpersAtTheirEdges)
{
    EXPECT_EQ(ToCrLf("a\nb\r\n"), "a\r\nb\r\n");
    EXPECT_EQ(UpperCase850("größe"_850), "GRÖßE"_850);
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_THAT(Split(";a;", ';'), ElementsAre("", "a", ""));
    EXPECT_THAT(SplitLines("a\r\n\nb\n"), ElementsAre("a", "", "b"));
    EXPECT_EQ(ParseInt("+12"), 12);
    for (const char* bad : {"", "1x", "+-1", "99999999999"})
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

} // namespace
} // namespace quorvan::sys
