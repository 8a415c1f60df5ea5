#include "platform/system/text.h"

#include <algorithm>
#include <charconv>

namespace quorvan::sys {

namespace {

constexpr std::string_view kSmallLetters = "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"_850;
constexpr std::string_view kCapitalLetters = "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"_850;

char Translate(char c, std::string_view from, std::string_view to)
{
    const std::size_t index = from.find(c);
    return index == std::string_view::npos ? c : to[index];
}

std::string MapCharacters(std::string_view text, char (*map)(char))
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

} // namespace

std::string UpperCase(std::string_view text)
{
    return MapCharacters(text, UpperCase);
}

std::string LowerCase(std::string_view text)
{
    return MapCharacters(text, LowerCase);
}

int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (LowerCase(a[i]) != LowerCase(b[i]))
            return static_cast<unsigned char>(LowerCase(a[i])) - static_cast<unsigned char>(LowerCase(b[i]));
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return EqualIgnoringCase(text.substr(0, start.size()), start);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualIgnoringCase(text.substr(text.size() - end.size()), end);
}

char UpperCase850(char c)
{
    return IsAscii(c) ? UpperCase(c) : Translate(c, kSmallLetters, kCapitalLetters);
}

char LowerCase850(char c)
{
    return IsAscii(c) ? LowerCase(c) : Translate(c, kCapitalLetters, kSmallLetters);
}

std::string UpperCase850(std::string_view text)
{
    return MapCharacters(text, UpperCase850);
}

std::string LowerCase850(std::string_view text)
{
    return MapCharacters(text, LowerCase850);
}

std::string_view TrimLeft(std::string_view text, std::string_view unwanted)
{
    return text.substr(std::min(text.find_first_not_of(unwanted), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view unwanted)
{
    return text.substr(0, text.find_last_not_of(unwanted) + 1);
}

std::string_view Trim(std::string_view text, std::string_view unwanted)
{
    return TrimLeft(TrimRight(text, unwanted), unwanted);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (std::size_t start = 0; !text.empty() && start <= text.size(); start += pieces.back().size() + 1)
        pieces.emplace_back(text.substr(start, text.find(separator, start) - start));
    return pieces;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines = Split(ToLf(text), '\n');
    if (text.ends_with('\n'))
        lines.pop_back();
    return lines;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        if (&piece != &pieces.front())
            text += separator;
        text += piece;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    result += text;
    return result;
}

bool MatchesPattern(std::string_view pattern, std::string_view name, LetterCase letterCase)
{
    const auto folded = [=](char c) { return letterCase == LetterCase::Ignored ? LowerCase850(c) : c; };
    // Only the last "*" ever needs to take more, which keeps the search quadratic at worst.
    std::size_t afterStar = std::string_view::npos;
    std::size_t starTakesUpTo = 0;
    std::size_t p = 0;
    for (std::size_t n = 0; n < name.size();) {
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            starTakesUpTo = n;
            if (p == pattern.size())
                return true;
        } else if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (afterStar != std::string_view::npos) {
            p = afterStar;
            n = ++starTakesUpTo;
        } else {
            return false;
        }
    }
    return TrimLeft(pattern.substr(p), "*").empty();
}

std::optional<int> ParseInt(std::string_view text)
{
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

} // namespace quorvan::sys
