#include "editor/text/text_matcher.h"

#include "editor/text/letter_case.h"

namespace quorvan {
namespace {

void Fold(std::string& text, bool ansi)
{
    for (char& ch : text)
        ch = UpperCaseChar(ch, ansi);
}

} // namespace

TTextMatcher::TTextMatcher(std::string_view text, bool matchCase, bool ansi)
    : FText(text), FMatchCase(matchCase), FAnsi(ansi)
{
    if (!FMatchCase)
        Fold(FText, FAnsi);
}

std::optional<int> TTextMatcher::FindFirst(std::string_view line, TColumnRange range)
{
    return ColumnOf(Comparable(line, range).find(FText), range);
}

std::optional<int> TTextMatcher::FindLast(std::string_view line, TColumnRange range)
{
    return ColumnOf(Comparable(line, range).rfind(FText), range);
}

std::string_view TTextMatcher::Comparable(std::string_view line, TColumnRange range)
{
    if (range.Width() <= 0 || range.begin > std::ssize(line))
        return {};
    const std::string_view part = line.substr(range.begin - 1, range.Width());
    if (FMatchCase)
        return part;
    FFolded = part;
    Fold(FFolded, FAnsi);
    return FFolded;
}

std::optional<int> TTextMatcher::ColumnOf(std::size_t offset, TColumnRange range) const
{
    if (FText.empty() || offset == std::string_view::npos)
        return std::nullopt;
    return range.begin + static_cast<int>(offset);
}

} // namespace quorvan
