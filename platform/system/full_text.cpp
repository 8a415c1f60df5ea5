#include "platform/system/full_text.h"

#include "platform/system/code_page_850.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cstdint>

namespace quorvan::sys {
namespace {

std::uint32_t End(const StandIn& standIn)
{
    return standIn.offset + standIn.length;
}

bool Fits(std::string_view text, const StandIn& standIn)
{
    // The bounds come first, since substr throws for an offset behind the end. Then the real
    // characters, converted, must give just what the text shows there.
    return End(standIn) <= text.size() && FromUtf8(standIn.real) == text.substr(standIn.offset, standIn.length);
}

// Both ends belong to the range.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// In order. Emoji blocks count whole: the few symbols in them that a terminal draws narrow are rare in a font.
constexpr CodeRange kWideCharacters[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1AFF0, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F265},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7F0}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// These take no cell of their own. InRanges searches by halves, so a new entry must keep the
// order.
constexpr CodeRange kCombiningMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

template <std::size_t size>
bool InRanges(const CodeRange (&ranges)[size], char32_t code)
{
    // Finds the first range that does not end before `code`; only its start is left to check.
    // 0x2613 lands on 0x2614-0x2615, which starts too late, so the answer is no.
    const auto* range = std::ranges::lower_bound(ranges, code, {}, &CodeRange::last);
    return range != std::end(ranges) && range->first <= code;
}

// A stand-in of no width that no longer comes first joins the character in front of it.
void JoinNoWidth(FullText& full)
{
    auto& standIns = full.standIns;
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        StandIn& standIn = standIns[i];
        if (standIn.length > 0 || standIn.offset == 0)
            continue;
        if (i > 0 && End(standIns[i - 1]) == standIn.offset) {
            standIns[i - 1].real += standIn.real;
            standIns.erase(standIns.begin() + static_cast<std::ptrdiff_t>(i--));
        } else {
            standIn.real.insert(0, ToUtf8(std::string_view(full.text).substr(--standIn.offset, 1)));
            standIn.length = 1;
        }
    }
}

constexpr std::size_t kUnmatched = std::string_view::npos;

// Where each character of `a` went in `b`, along a longest common subsequence: kUnmatched where it went nowhere.
std::vector<std::size_t> Alignment(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> target(a.size(), kUnmatched);
    std::size_t front = 0;
    for (; front < a.size() && front < b.size() && a[front] == b[front]; ++front)
        target[front] = front;
    // Equal ends are paired directly, so the table below covers only the changed middle. `back`
    // stops at `front`, so that no character is paired twice: "aa" and "aaa" give a front of 2 and
    // a back of 0.
    std::size_t back = 0;
    for (; back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back];
         ++back)
        target[a.size() - 1 - back] = b.size() - 1 - back;

    const std::string_view x = a.substr(front, a.size() - front - back);
    const std::string_view y = b.substr(front, b.size() - front - back);
    // The extra column and row stand for empty rests and stay 0, so the cells at the edge need no
    // special case.
    const std::size_t width = y.size() + 1;
    // common[i * width + j] is the length of the longest common subsequence of x.substr(i) and y.substr(j).
    std::vector<std::uint16_t> common((x.size() + 1) * width, 0);
    // Each cell needs those for the later characters, hence from the end.
    for (std::size_t i = x.size(); i-- > 0;) {
        for (std::size_t j = y.size(); j-- > 0;) {
            common[i * width + j] = x[i] == y[j]
                                        ? static_cast<std::uint16_t>(common[(i + 1) * width + j + 1] + 1)
                                        : std::max(common[(i + 1) * width + j], common[i * width + j + 1]);
        }
    }
    // Walks forward and, at a mismatch, skips on the side that loses nothing; a tie skips in `x`.
    // For "ab" and "ba", "a" is skipped and "b" goes to 0.
    for (std::size_t i = 0, j = 0; i < x.size() && j < y.size();) {
        if (x[i] == y[j]) {
            target[front + i++] = front + j++;
        } else if (common[(i + 1) * width + j] >= common[i * width + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return target;
}

} // namespace

FullText FullText::Substr(std::size_t pos, std::size_t count) const
{
    pos = std::min(pos, text.size());
    // Clamped before any sum, so a count of npos cannot overflow `pos + count`.
    count = std::min(count, text.size() - pos);
    FullText part(text.substr(pos, count));
    // They are in order, so only those from `pos` on need a look.
    auto standIn = std::ranges::lower_bound(standIns, pos, {}, &StandIn::offset);
    for (; standIn != standIns.end() && standIn->offset <= pos + count; ++standIn) {
        const bool before = standIn->length == 0 && standIn->offset == 0 && pos == 0;
        if (before || (standIn->length > 0 && End(*standIn) <= pos + count))
            part.standIns.push_back(
                {static_cast<std::uint32_t>(standIn->offset - pos), standIn->length, standIn->real});
    }
    return part;
}

FullText& FullText::Insert(std::size_t pos, const FullText& more)
{
    pos = std::min(pos, text.size());
    const auto width = static_cast<std::uint32_t>(more.text.size());
    std::vector<StandIn> joined;
    joined.reserve(standIns.size() + more.standIns.size());
    // One of no width does not count as behind, so at offset 0 it stays there even when text is
    // inserted at 0.
    const auto behind =
        std::ranges::find_if(standIns, [pos](const StandIn& s) { return s.offset >= pos && s.length > 0; });
    for (auto standIn = standIns.begin(); standIn != behind; ++standIn) {
        if (End(*standIn) <= pos)
            joined.push_back(std::move(*standIn));
    }
    for (const StandIn& standIn : more.standIns)
        joined.push_back({static_cast<std::uint32_t>(standIn.offset + pos), standIn.length, standIn.real});
    for (auto standIn = behind; standIn != standIns.end(); ++standIn) {
        joined.push_back(std::move(*standIn));
        joined.back().offset += width;
    }
    standIns = std::move(joined);
    text.insert(pos, more.text);
    // One that stood first in `more` may now have text in front of it.
    JoinNoWidth(*this);
    return *this;
}

FullText& FullText::Append(const FullText& more)
{
    const bool joins = !more.standIns.empty() && more.standIns.front().length == 0;
    if (joins)
        return Insert(text.size(), more);
    const auto width = static_cast<std::uint32_t>(text.size());
    for (const StandIn& standIn : more.standIns)
        standIns.push_back({standIn.offset + width, standIn.length, standIn.real});
    text += more.text;
    return *this;
}

FullText& FullText::Erase(std::size_t pos, std::size_t count)
{
    pos = std::min(pos, text.size());
    count = std::min(count, text.size() - pos);
    if (count == 0)
        return *this;
    std::erase_if(standIns,
                  [&](const StandIn& s) { return s.length > 0 && s.offset < pos + count && End(s) > pos; });
    for (StandIn& standIn : standIns) {
        if (standIn.offset >= pos + count)
            standIn.offset -= static_cast<std::uint32_t>(count);
    }
    text.erase(pos, count);
    return *this;
}

FullText& FullText::Replace(std::size_t pos, std::size_t count, const FullText& with)
{
    return Erase(pos, count).Insert(pos, with);
}

FullText& FullText::Resize(std::size_t size, char fill)
{
    if (size < text.size())
        return Erase(size);
    text.resize(size, fill);
    return *this;
}

std::vector<StandIn> CarryStandIns(const FullText& old, std::string_view text)
{
    const std::string_view was = old.text;
    const std::size_t shorter = std::min(was.size(), text.size());
    std::size_t front = 0;
    while (front < shorter && was[front] == text[front])
        ++front;
    // Bounded by what `front` left of the shorter text, so the two equal parts never overlap.
    std::size_t back = 0;
    while (back < shorter - front && was[was.size() - 1 - back] == text[text.size() - 1 - back])
        ++back;
    const bool sameLength = was.size() == text.size();

    std::vector<StandIn> kept;
    for (const StandIn& standIn : old.standIns) {
        if (End(standIn) <= front || (standIn.length == 0 && !text.empty())) {
            kept.push_back(standIn);
        } else if (standIn.offset >= was.size() - back) {
            kept.push_back(standIn);
            // Text behind the change moves by the difference in size: from 10 to 12 characters,
            // offset 8 becomes 10. Adding before subtracting keeps the unsigned sum from passing
            // below 0.
            kept.back().offset = static_cast<std::uint32_t>(standIn.offset + text.size() - was.size());
        } else if (sameLength && Fits(text, standIn)) {
            kept.push_back(standIn);
        }
    }
    return kept;
}

std::vector<StandIn> FittingStandIns(std::string_view text, std::vector<StandIn> standIns)
{
    // The end of the last one kept. One that starts before it overlaps or is out of order, and is
    // dropped.
    std::uint32_t reached = 0;
    std::erase_if(standIns, [&](const StandIn& standIn) {
        const bool fits = standIn.offset >= reached && Fits(text, standIn);
        if (fits)
            reached = End(standIn);
        return !fits;
    });
    return standIns;
}

std::string MaskStandIns(const FullText& text)
{
    std::string masked = text.text;
    // Each span is replaced by as many characters, so the offsets hold for the masked text too.
    for (const StandIn& standIn : text.standIns)
        masked.replace(standIn.offset, standIn.length, standIn.length, kUnknownCharacter);
    return masked;
}

FullText CarryStandInsThrough(const FullText& original, std::string_view masked, std::string_view rewritten)
{
    if (rewritten == masked)
        return original;
    // `masked` must be `original` as MaskStandIns gives it, because offsets of the one are used in
    // the other.
    const std::vector<std::size_t> target = Alignment(masked, rewritten);
    FullText result{std::string(rewritten)};
    for (const StandIn& standIn : original.standIns) {
        if (standIn.length == 0 || End(standIn) > masked.size())
            continue;
        const std::size_t to = target[standIn.offset];
        bool together = to != kUnmatched;
        for (std::size_t i = 1; together && i < standIn.length; ++i)
            together = target[standIn.offset + i] == to + i;
        if (!together)
            continue;
        // Puts the shown characters back over the mask. The length stays the same, so the targets
        // still to come remain right.
        result.text.replace(to, standIn.length, original.text, standIn.offset, standIn.length);
        result.standIns.push_back({static_cast<std::uint32_t>(to), standIn.length, standIn.real});
    }
    return result;
}

std::optional<char32_t> OnlyCharacter(std::string_view real)
{
    if (real.empty())
        return std::nullopt;
    const Utf8Sequence sequence = ReadUtf8(real);
    // The one sequence must cover the whole text: a letter with a combining mark gives nothing.
    if (sequence.kind != Utf8Sequence::kValid || sequence.length != real.size())
        return std::nullopt;
    return sequence.code;
}

bool FillsOneCell(char32_t code)
{
    // A code in neither table counts as one cell, control characters included.
    return !InRanges(kWideCharacters, code) && !InRanges(kCombiningMarks, code);
}

bool StandInFits(std::string_view text, const StandIn& standIn)
{
    return Fits(text, standIn);
}

} // namespace quorvan::sys
