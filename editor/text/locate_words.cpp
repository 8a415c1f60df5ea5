#include "editor/text/locate_words.h"

#include "editor/text/stand_in_match.h"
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

TLocateWords::TLocateWords(const sys::FullText& text, bool ansi)
{
    for (std::size_t start = 0; start <= text.Size() && FWords.size() < kMaxLocateWords;) {
        const std::size_t end = std::min(text.text.find(';', start), text.Size());
        if (end == start)
            break;
        sys::FullText word = text.Substr(start, end - start);
        FWords.push_back(
            {TTextMatcher(word.text, false, ansi), static_cast<int>(word.Size()), std::move(word.standIns)});
        start = end + 1;
    }
}

std::optional<TMatchMap> TLocateWords::LineMatches(std::string_view line, std::span<const sys::StandIn> standIns)
{
    std::optional<TMatchMap> map;
    std::uint8_t number = 0;
    for (auto& [matcher, length, wordStandIns] : FWords) {
        ++number;
        TColumnRange rest{1, static_cast<int>(line.size()) + 1};
        while (const std::optional<int> col = matcher.FindFirst(line, rest)) {
            if ((!standIns.empty() || !wordStandIns.empty()) &&
                !RealCharactersAgree(standIns, wordStandIns, *col - 1, length, false)) {
                rest.begin = *col + 1;
                continue;
            }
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
