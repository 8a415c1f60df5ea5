/*
 * Keeps the paragraph number at the start of every 32nd line, so that a lookup walks only from a
 * nearby start. Both lookups extend the table as far as they need, and ForgetFrom cuts it back
 * when a line changes.
 */
#include "editor/wrap/paragraph_index.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr int kStretchLines = 32;

int StretchOf(int lineNo)
{
    return (std::max(lineNo, 1) - 1) / kStretchLines;
}

int FirstLineOfStretch(int stretch)
{
    return stretch * kStretchLines + 1;
}

bool EndsParagraph(const TLine* line)
{
    return (line->Flags & lfContinued) == 0;
}

int CountParagraphEnds(const TLine* line, int lineCount)
{
    int ends = 0;
    for (; line && lineCount > 0; line = line->Next(), --lineCount)
        ends += EndsParagraph(line) ? 1 : 0;
    return ends;
}

} // namespace

int TParagraphIndex::ParagraphOf(const TLineList& lines, int lineNo)
{
    lineNo = std::min(lineNo, lines.Count());
    const int stretch = StretchOf(lineNo);
    // This ends because lineNo lies within the text, so its stretch has a first line.
    while (std::ssize(FParagraphAtStretch) <= stretch)
        CountNextStretch(lines);
    const int first = FirstLineOfStretch(stretch);
    // The line itself is not counted, since its own end belongs to its paragraph.
    return FParagraphAtStretch[stretch] + CountParagraphEnds(lines.At(first), lineNo - first);
}

int TParagraphIndex::FirstLineOf(const TLineList& lines, int paragraph)
{
    if (paragraph <= 1)
        return 1;
    while (FParagraphAtStretch.back() < paragraph && CountNextStretch(lines)) {
    }
    // A stretch that starts in the wanted paragraph may start in its middle, so the walk begins
    // one earlier. For starts 1, 4, 4, 9 and paragraph 4, that is the first stretch.
    const auto before = std::ranges::lower_bound(FParagraphAtStretch, paragraph) - 1;
    const TLine* line = lines.At(FirstLineOfStretch(static_cast<int>(before - FParagraphAtStretch.begin())));
    for (int current = *before; line && current < paragraph; line = line->Next())
        current += EndsParagraph(line) ? 1 : 0;
    return lines.NumberOf(line);
}

void TParagraphIndex::ForgetFrom(int lineNo)
{
    const int stillRight = StretchOf(lineNo) + 1;
    if (stillRight < std::ssize(FParagraphAtStretch))
        FParagraphAtStretch.resize(stillRight);
}

bool TParagraphIndex::CountNextStretch(const TLineList& lines)
{
    const int first = FirstLineOfStretch(static_cast<int>(FParagraphAtStretch.size()) - 1);
    if (first + kStretchLines > lines.Count())
        return false;
    FParagraphAtStretch.push_back(FParagraphAtStretch.back() + CountParagraphEnds(lines.At(first), kStretchLines));
    return true;
}

} // namespace quorvan
