#include "platform/system/full_text.h"
#include "platform/system/text.h"

#include <gmock/gmock.h>

namespace quorvan::sys {
namespace {

// Characters that code page 850 lacks, beside some that it has, and bytes that begin no character.
constexpr std::string_view kFixture =
    "Привет “x” → ✓ 日本 😀 ■ ╔═╗ Größe ✔️ caf\xE9 \xF0\x9F";

TEST(FullText, GivesBackEveryByteThatCameInAndShowsWhatTheCodePageHas)
{
    const struct {
        std::string_view what, bytes;
        std::string shown; // the fixture's is made here
        std::size_t standIns;
    } cases[] = {
        {"plain", "ls -l Größe ╔═╗", "ls -l Größe ╔═╗"_850, 0},
        {"Cyrillic", "Привет", "■■■■■■"_850, 6},
        {"look-alikes", "“q” → it’s", "\"q\" -> it's", 4},
        {"a real square beside a stand-in", "■日", "■■"_850, 1},
        {"no width joins its character", "✔️a\u200D", "■a"_850, 2},
        {"no width first", "\uFEFFx", "x", 1},
        {"bytes that begin no character", "caf\xE9 \xF0\x9F", "caf\xE9 \xF0\x9F", 3},
        {"the whole fixture", kFixture, FromUtf8(kFixture), 17},
    };
    for (const auto& [what, bytes, shown, standIns] : cases) {
        SCOPED_TRACE(what);
        const FullText full = FromUtf8Full(bytes);
        EXPECT_EQ(full.text, shown);
        EXPECT_EQ(full.standIns.size(), standIns);
        EXPECT_EQ(ToUtf8(full), bytes);
        EXPECT_TRUE(IsUtf8(ToValidUtf8(full)));
        EXPECT_EQ(FittingStandIns(full.text, full.standIns), full.standIns);

        for (std::size_t split = 0; split <= bytes.size(); ++split) {
            FullUtf8Decoder decoder;
            FullText first, second;
            decoder.Decode(bytes.substr(0, split), first);
            decoder.Decode(bytes.substr(split), second);
            decoder.Flush(second);
            EXPECT_EQ(ToUtf8(first.Append(second)), bytes) << "split at " << split;
            EXPECT_EQ(first.text, shown) << "split at " << split;
        }
    }
}

TEST(FullText, EditsKeepTheStandInsThatTheyDoNotCut)
{
    const FullText full = FromUtf8Full("a→b日c");
    const struct {
        std::string_view what;
        FullText edited;
        std::string_view utf8;
    } cases[] = {
        {"part in front", full.Substr(0, 3), "a→"},
        {"part behind", full.Substr(3), "b日c"},
        {"a cut look-alike shows as it was", full.Substr(2), ">b日c"},
        {"inserted in front", FullText(full).Insert(0, FromUtf8Full("中")), "中a→b日c"},
        {"inserted within a look-alike", FullText(full).Insert(2, FullText("x")), "a-x>b日c"},
        {"erased behind", FullText(full).Erase(4, 1), "a→bc"},
        {"replaced", FullText(full).Replace(1, 2, FromUtf8Full("⇒")), "a⇒b日c"},
        {"no width appended", FullText(full).Append(FromUtf8Full("\uFE0F")), "a→b日c\uFE0F"},
        {"no width after a stand-in", FullText("x").Append(FromUtf8Full("✔")).Append(FromUtf8Full("\uFE0F")),
         "x✔\uFE0F"},
        {"padded", FullText(full).Resize(8), "a→b日c  "},
        {"cut short", FullText(full).Resize(4), "a→b"},
    };
    for (const auto& [what, edited, utf8] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ToUtf8(edited), utf8);
        EXPECT_EQ(FittingStandIns(edited.text, edited.standIns), edited.standIns);
    }
}

TEST(FullText, AChangeThatNobodyDescribesKeepsWhatItLeavesAlone)
{
    const FullText full = FromUtf8Full("日 x 本");
    const struct {
        std::string_view what, text850, utf8;
    } cases[] = {
        {"typed in the middle", "■ xy ■"_850, "日 xy 本"},
        {"deleted in front", " x ■"_850, " x 本"},
        {"upper case of the same length", "■ X ■"_850, "日 X 本"},
        {"a stand-in replaced by another character", "■ x !"_850, "日 x !"},
        {"a square typed where a stand-in was deleted", "■■ x ■"_850, "日■ x 本"},
    };
    for (const auto& [what, text850, utf8] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ToUtf8(FullText(std::string(text850), CarryStandIns(full, text850))), utf8);
    }
}

// A command line is rewritten as masked text, where no stand-in can look like a quote or an operator, and each
// stand-in goes back to where its characters went.
TEST(FullText, StandInsFollowTheirCharactersThroughARewrite)
{
    const struct {
        std::string_view what, typed;
        std::string (*rewrite)(std::string);
        std::string_view sent;
    } cases[] = {
        {"prefixed", "gvim “a→b”.txt", [](std::string t) { return "start " + t; }, "start gvim “a→b”.txt"},
        {"quoted", "cd Мои документы", [](std::string t) { return t.insert(3, "\"") + '"'; },
         "cd \"Мои документы\""},
        {"cut", "type 日本 | more ’x", [](std::string t) { return t.erase(7, 7); }, "type 日本 ’x"},
        {"torn apart", "a→b", [](std::string t) { return t.insert(2, "x"); }, "a■x■b"},
        {"unchanged", "echo ■ “■”", [](std::string t) { return t; }, "echo ■ “■”"},
    };
    for (const auto& [what, typed, rewrite, sent] : cases) {
        SCOPED_TRACE(what);
        const FullText full = FromUtf8Full(typed);
        const std::string masked = MaskStandIns(full);
        EXPECT_EQ(masked.find_first_of("\"'<>"), std::string::npos);
        EXPECT_EQ(ToUtf8(CarryStandInsThrough(full, masked, rewrite(masked))), sent);
    }
}

} // namespace
} // namespace quorvan::sys
