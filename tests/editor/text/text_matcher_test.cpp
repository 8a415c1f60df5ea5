/*
 * Compares the matcher with a plain search that is slow but easy to verify, on thousands of random
 * texts, and then checks fixed examples of case folding in both code pages. The random test asks
 * for the first and the last match in the same column range, and the plain search answers both
 * through one flag.
 */
#include "editor/text/letter_case.h"
#include "editor/text/text_matcher.h"

#include <gtest/gtest.h>

#include <random>

namespace quorvan {
namespace {

// What a search must give: both texts upper-cased in full, and every place tried.
std::optional<int> Reference(std::string_view text, std::string_view line, TColumnRange range, bool matchCase,
                             bool ansi, bool last)
{
    const auto fold = [&](std::string_view from) {
        std::string folded(from);
        for (char& ch : folded)
            ch = matchCase ? ch : UpperCaseChar(ch, ansi);
        return folded;
    };
    const std::string wanted = fold(text);
    const std::string subject = fold(line);
    std::optional<int> found;
    // The end of the range is exclusive and the whole match must lie before it: with the range 1
    // to 4, a text of two characters can start at column 1 or 2. An empty text is never found.
    for (int col = range.begin; !wanted.empty() && col + std::ssize(wanted) <= range.end; ++col) {
        // The length is tested first because compare throws when its start lies beyond the end of
        // the line, and a range may begin there.
        if (col + std::ssize(wanted) - 1 <= std::ssize(subject) &&
            subject.compare(col - 1, wanted.size(), wanted) == 0) {
            found = col;
            if (!last)
                break;
        }
    }
    return found;
}

TEST(TextMatcher, FindsWhatAFullComparisonFinds)
{
    // Few letters, so that texts recur and overlap; accented ones of both code pages, in both cases.
    const std::string alphabet = "abAB \x81\x9a\xe9\xc9";
    // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
    std::mt19937 random(7);
    const auto pick = [&](int length) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string line = pick(static_cast<int>(random() % 40));
        // Lengths run from 0 to 5, so the empty text is tried too.
        const std::string text = pick(static_cast<int>(random() % 6));
        const int begin = 1 + static_cast<int>(random() % 45);
        const TColumnRange range{begin, begin + static_cast<int>(random() % 45)};
        const bool matchCase = random() % 3 == 0;
        const bool ansi = random() % 2 == 0;
        const TTextMatcher matcher(text, matchCase, ansi);
        ASSERT_EQ(matcher.FindFirst(line, range), Reference(text, line, range, matchCase, ansi, false))
            << "'" << text << "' in '" << line << "' " << range.begin << ".." << range.end;
        ASSERT_EQ(matcher.FindLast(line, range), Reference(text, line, range, matchCase, ansi, true))
            << "'" << text << "' in '" << line << "' backwards " << range.begin << ".." << range.end;
    }
}

TEST(TextMatcher, FoldsCaseByTheCodePageOfTheText)
{
    const struct {
        const char* text;
        const char* line;
        bool ansi;
        // An empty value means that nothing may be found.
        std::optional<int> col;
    } cases[] = {
        {"flood", "line 7 of the FLOOD", false, 15},
        {"\x81", "x\x9a", false, 2},  // u with diaeresis in code page 850
        {"\xfc", "x\xdc", true, 2},   // and in Windows-1252
        {"\xfc", "x\xdc", false, {}}, // which are other letters in 850
        {"", "anything", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTextMatcher(c.text, false, c.ansi).FindFirst(c.line, {1, 256}), c.col) << c.text;
}

} // namespace
} // namespace quorvan
