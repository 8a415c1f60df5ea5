/*
 * Searches a line for a text by moving a window over it, from the left for the first occurrence
 * and from the right for the last. The constructor folds the text once and works out a jump for
 * each of the 256 characters, so both searches only look up tables. When case matters, or the text
 * cannot fit, the standard string search answers instead.
 */
#include "editor/text/text_matcher.h"

#include "editor/text/letter_case.h"

#include <algorithm>
#include <limits>

namespace quorvan {

TTextMatcher::TTextMatcher(std::string_view text, bool matchCase, bool ansi) : FText(text), FMatchCase(matchCase)
{
    for (int code = 0; code < std::ssize(FFold); ++code) {
        const char ch = static_cast<char>(code);
        FFold[code] = static_cast<unsigned char>(matchCase ? ch : UpperCaseChar(ch, ansi));
    }
    for (char& ch : FText)
        ch = static_cast<char>(Folded(ch));

    // A window is never moved past a place where the text could begin: the longest jump is the text's length, and
    // a character of the text allows only the jump that brings its nearest occurrence under it.
    const std::size_t length = FText.size();
    // Jumps are stored in one byte. For a text longer than 255 characters they are cut to 255,
    // which costs time but passes over no occurrence.
    const auto longest =
        static_cast<unsigned char>(std::min<std::size_t>(length, std::numeric_limits<unsigned char>::max()));
    std::array<unsigned char, 256> forward{};
    std::array<unsigned char, 256> backward{};
    forward.fill(longest);
    backward.fill(longest);
    // The last character is left out, since its own place would give a jump of 0 and the window
    // would stand still. Later places overwrite earlier ones, so the smallest jump stays: in
    // "ABCAB", A gives 1, C gives 2 and B gives 3.
    for (std::size_t i = 0; i + 1 < length; ++i)
        forward[static_cast<unsigned char>(FText[i])] =
            static_cast<unsigned char>(std::min<std::size_t>(length - 1 - i, longest));
    // The mirror image leaves out the first character and runs downwards. In "ABCAB", B gives 1, C
    // gives 2 and A gives 3.
    for (std::size_t i = length; i-- > 1;)
        backward[static_cast<unsigned char>(FText[i])] =
            static_cast<unsigned char>(std::min<std::size_t>(i, longest));
    for (int code = 0; code < std::ssize(FFold); ++code) {
        // Indexed by the character as it stands in the line, so a search needs no folding before
        // it jumps.
        FForwardJump[code] = forward[FFold[code]];
        FBackwardJump[code] = backward[FFold[code]];
    }
}

std::optional<int> TTextMatcher::FindFirst(std::string_view line, TColumnRange range) const
{
    const std::string_view part = Part(line, range);
    if (FMatchCase || FText.empty() || part.size() < FText.size())
        return ColumnOf(part.find(FText), range);
    const std::size_t edge = FText.size() - 1;
    const auto lastOfText = static_cast<unsigned char>(FText.back());
    for (std::size_t offset = 0; offset + edge < part.size();) {
        const char ch = part[offset + edge];
        if (Folded(ch) == lastOfText && MatchesAt(part.data() + offset))
            return ColumnOf(offset, range);
        offset += FForwardJump[static_cast<unsigned char>(ch)];
    }
    return std::nullopt;
}

std::optional<int> TTextMatcher::FindLast(std::string_view line, TColumnRange range) const
{
    const std::string_view part = Part(line, range);
    // This also keeps the unsigned subtraction below from wrapping round when the part is shorter
    // than the text.
    if (FMatchCase || FText.empty() || part.size() < FText.size())
        return ColumnOf(part.rfind(FText), range);
    const auto firstOfText = static_cast<unsigned char>(FText.front());
    for (std::size_t offset = part.size() - FText.size();;) {
        const char ch = part[offset];
        if (Folded(ch) == firstOfText && MatchesAt(part.data() + offset))
            return ColumnOf(offset, range);
        const std::size_t jump = FBackwardJump[static_cast<unsigned char>(ch)];
        // Tested before subtracting, because an unsigned offset would wrap round instead of going
        // below 0.
        if (offset < jump)
            return std::nullopt;
        offset -= jump;
    }
}

std::string_view TTextMatcher::Part(std::string_view line, TColumnRange range)
{
    // A start behind the line would make substr throw. An end behind the line needs no test, as
    // substr cuts the width.
    if (range.Width() <= 0 || range.begin > std::ssize(line))
        return {};
    return line.substr(range.begin - 1, range.Width());
}

bool TTextMatcher::MatchesAt(const char* where) const
{
    for (std::size_t i = 0; i < FText.size(); ++i) {
        if (Folded(where[i]) != static_cast<unsigned char>(FText[i]))
            return false;
    }
    return true;
}

std::optional<int> TTextMatcher::ColumnOf(std::size_t offset, TColumnRange range) const
{
    if (FText.empty() || offset == std::string_view::npos)
        return std::nullopt;
    return range.begin + static_cast<int>(offset);
}

} // namespace quorvan
