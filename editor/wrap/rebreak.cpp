/*
 * Carries positions and colours over when a run of lines is broken anew. Old and new line lengths
 * become running starts, so a place in an old line turns into an offset in the whole run and then
 * into a place in a new line. NewLooks spreads the old colours over single characters and gathers
 * them again for each new line.
 */
#include "editor/wrap/rebreak.h"

#include "editor/text/output_attributes.h"

#include <algorithm>
#include <numeric>

namespace quorvan {
namespace {

struct TCharLooks {
    TOutputColours colours;
    TOutputColours behindLine; // of the free cells in the character's row
    bool isStderr;
};

void AppendCharLooks(std::vector<TCharLooks>& chars, const TLine& line, int columns)
{
    const std::span<const TOutputAttr> attrs = line.AttrList();
    const TOutputColours first = FirstColours(line);
    TCharLooks looks{.colours = first, .behindLine = first, .isStderr = (line.Flags & lfStderr) != 0};
    // All changes count here, even those behind the text, because the last one colours the rest of
    // the row.
    for (const TOutputAttr& attr : attrs)
        looks.behindLine.Apply(attr);
    auto next = attrs.begin();
    for (int col = 1; col <= columns; ++col) {
        for (; next != attrs.end() && next->column <= col; ++next)
            looks.colours.Apply(*next);
        chars.push_back(looks);
    }
}

TRebreak::Looks LooksOfLine(std::span<const TCharLooks> chars)
{
    TRebreak::Looks looks;
    TOutputColours colours;
    int col = 1;
    for (const TCharLooks& ch : chars) {
        AppendChange(looks.attrs, col++, colours, ch.colours);
        colours = ch.colours;
        // A single character from standard error marks the whole new line.
        looks.isStderr |= ch.isStderr;
    }
    // The column is now one behind the last character, where the free cells begin.
    AppendChange(looks.attrs, col, colours, chars.back().behindLine);

    const TOutputColours stream = StreamColours(looks.isStderr);
    const auto inStream = [&](const TCharLooks& ch) { return ch.colours == stream; };
    if (std::ranges::all_of(chars, inStream) && chars.back().behindLine == stream)
        looks.attrs.clear();
    else if (looks.attrs.empty()) // the view's own colours in a line of standard error
        looks.attrs.push_back({1, TOutputAttr::Foreground, kViewForeground});
    return looks;
}

std::vector<int> StartsOf(std::span<const int> lengths)
{
    // One entry more than there are lines: lengths 5, 0, 3 give 0, 5, 5, 8, the last being the
    // total.
    std::vector<int> starts(lengths.size() + 1);
    std::partial_sum(lengths.begin(), lengths.end(), starts.begin() + 1);
    return starts;
}

int LineCountOf(const std::vector<int>& starts)
{
    return static_cast<int>(starts.size()) - 1;
}

} // namespace

TRebreak::TRebreak(const TLineList& lines, const TLine* first, std::span<const int> oldLengths,
                   std::span<const int> newLengths)
    : FLines(lines), FFirstLineNo(lines.NumberOf(first)), FOldStarts(StartsOf(oldLengths)),
      FNewStarts(StartsOf(newLengths))
{}

TTextPos TRebreak::Follow(TTextPos pos) const
{
    const int oldLine = FLines.NumberOf(pos.Line) - FFirstLineNo;
    if (oldLine < 0 || oldLine >= LineCountOf(FOldStarts))
        return pos;
    int offset = FOldStarts[oldLine] + std::max(pos.Col, 1) - 1;
    // Only the last line has room behind its text.
    if (oldLine + 1 < LineCountOf(FOldStarts))
        offset = std::min(offset, FOldStarts[oldLine + 1]);
    const int newLine = NewLineAt(offset);
    return {FLines.At(FFirstLineNo + newLine), std::min(offset - FNewStarts[newLine] + 1, kMaxLineLength)};
}

std::vector<TRebreak::Looks> TRebreak::NewLooks() const
{
    std::vector<TCharLooks> chars;
    const TLine* line = FLines.At(FFirstLineNo);
    for (int i = 1; i < LineCountOf(FOldStarts); ++i, line = line->Next())
        AppendCharLooks(chars, *line, line->Length());
    // One cell more than the text has, from which an empty last line takes its looks.
    AppendCharLooks(chars, *line, FNewStarts.back() + 1 - static_cast<int>(chars.size()));

    std::vector<Looks> looks;
    for (int i = 0; i < LineCountOf(FNewStarts); ++i) {
        // An empty line still asks for one cell, as LooksOfLine reads the last element and must
        // not get an empty span.
        const int length = std::max(FNewStarts[i + 1] - FNewStarts[i], 1);
        looks.push_back(LooksOfLine(std::span(chars).subspan(FNewStarts[i], length)));
    }
    return looks;
}

int TRebreak::NewLineAt(int offset) const
{
    // The total is left out of the search, so an offset at or behind the end of the text falls in
    // the last line. An offset where a line starts belongs to that line: with starts 0, 4 and
    // total 8, offset 4 gives index 1, and so does 8.
    const auto behind = std::upper_bound(FNewStarts.begin(), FNewStarts.end() - 1, offset);
    return static_cast<int>(behind - FNewStarts.begin()) - 1;
}

} // namespace quorvan
