#include "editor/text/line_breaking.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvan {
namespace {

constexpr std::size_t kTabWidth = 8;
constexpr std::string_view kLineEnd = "\r\n";

bool NeedsBreak(std::string_view text, int wrapColumn)
{
    return std::cmp_greater(text.size(), wrapColumn);
}

// Up to the next tab or CR behind the first character.
std::size_t PlainLength(std::string_view text)
{
    return std::find_if(text.begin() + 1, text.end(), [](char ch) { return ch == '\t' || ch == '\r'; }) -
           text.begin();
}

} // namespace

std::size_t FirstLineLength(std::string_view text, int wrapColumn)
{
    const auto width = static_cast<std::size_t>(wrapColumn);
    const std::size_t blank = text.rfind(' ', width);
    return blank == std::string_view::npos ? width : blank + 1;
}

std::vector<std::string_view> BreakParagraph(std::string_view text, int wrapColumn)
{
    std::vector<std::string_view> lines;
    while (NeedsBreak(text, wrapColumn)) {
        lines.push_back(text.substr(0, FirstLineLength(text, wrapColumn)));
        text.remove_prefix(lines.back().size());
    }
    lines.push_back(text);
    return lines;
}

bool FitsWithoutHyphen(std::string_view hyphenated, std::string_view next, int wrapColumn)
{
    const std::size_t word = std::min(next.find(' '), next.size());
    return std::cmp_less_equal(hyphenated.size() - 1 + word, wrapColumn);
}

void BreakText(std::string_view text, int wrapColumn, const std::function<void(std::string, TLineEnding)>& take)
{
    std::string line;
    while (!text.empty()) {
        if (text.starts_with(kLineEnd)) {
            take(std::exchange(line, {}), TLineEnding::CrLf);
            text.remove_prefix(kLineEnd.size());
            continue;
        }
        if (text.front() == '\t') {
            line.append(kTabWidth - line.size() % kTabWidth, ' ');
            text.remove_prefix(1);
        } else {
            const std::size_t length = PlainLength(text.substr(0, wrapColumn));
            line += text.substr(0, length);
            text.remove_prefix(length);
        }

        while (NeedsBreak(line, wrapColumn)) {
            const std::size_t length = FirstLineLength(line, wrapColumn);
            take(line.substr(0, length), TLineEnding::Wrapped);
            line.erase(0, length);
        }
    }
    take(std::move(line), TLineEnding::EndOfText);
}

void BreakText(const sys::FullText& text, int wrapColumn,
               const std::function<void(sys::FullText, TLineEnding)>& take)
{
    if (text.IsPlain()) {
        BreakText(text.text, wrapColumn,
                  [&](std::string line, TLineEnding ending) { take(sys::FullText(std::move(line)), ending); });
        return;
    }
    const std::string_view all = text.text;
    sys::FullText line;
    for (std::size_t pos = 0; pos < all.size();) {
        if (all.substr(pos).starts_with(kLineEnd)) {
            take(std::exchange(line, {}), TLineEnding::CrLf);
            pos += kLineEnd.size();
            continue;
        }
        if (all[pos] == '\t') {
            line.Append(sys::FullText(std::string(kTabWidth - line.Size() % kTabWidth, ' ')));
            ++pos;
        } else {
            // A piece never ends within a stand-in, whose real character would be lost.
            std::size_t end = pos + PlainLength(all.substr(pos, wrapColumn));
            const auto behind = std::ranges::lower_bound(text.standIns, end, {}, &sys::StandIn::offset);
            if (behind != text.standIns.begin()) {
                const sys::StandIn& last = *std::prev(behind);
                end = std::max<std::size_t>(end, last.offset + last.length);
            }
            line.Append(text.Substr(pos, end - pos));
            pos = end;
        }
        while (NeedsBreak(line.text, wrapColumn)) {
            const std::size_t length = FirstLineLength(line.text, wrapColumn);
            take(line.Substr(0, length), TLineEnding::Wrapped);
            line.Erase(0, length);
        }
    }
    take(std::move(line), TLineEnding::EndOfText);
}

} // namespace quorvan
