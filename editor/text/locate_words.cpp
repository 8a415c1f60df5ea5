#include "editor/text/locate_words.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {

namespace {

constexpr std::size_t kMaxLocateWords = 30;

bool MatchBeginsAt(const TMatchMap& map, int col)
{
    return map[col] != 0 && map[col - 1] == 0;
}

} // namespace

TLocateWords::TLocateWords(std::string_view text, bool ansi)
{
    for (const std::string& word : sys::Split(text, ';')) {
        if (word.empty() || FWords.size() == kMaxLocateWords)
            break;
        FWords.push_back({TTextMatcher(word, false, ansi), static_cast<int>(word.size())});
    }
}

std::optional<TMatchMap> TLocateWords::LineMatches(std::string_view line)
{
    std::optional<TMatchMap> map;
    std::uint8_t number = 0;
    for (auto& [matcher, length] : FWords) {
        ++number;
        TColumnRange rest{1, static_cast<int>(line.size()) + 1};
        while (const std::optional<int> col = matcher.FindFirst(line, rest)) {
            if (!map)
                map.emplace();
            std::fill_n(map->begin() + *col, length, number);
            rest.begin = *col + length;
        }
    }
    return map;
}

std::optional<int> NextMatchColumn(const TMatchMap& map, int col)
{
    while (++col < std::ssize(map)) {
        if (MatchBeginsAt(map, col))
            return col;
    }
    return std::nullopt;
}

std::optional<int> PreviousMatchColumn(const TMatchMap& map, int col)
{
    while (map[col] != 0)
        --col;
    while (--col > 0) {
        if (MatchBeginsAt(map, col))
            return col;
    }
    return std::nullopt;
}

} // namespace quorvan
