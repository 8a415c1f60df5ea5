#include "shell/text/line_assembler.h"

#include "platform/system/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvan {
namespace {

constexpr int kWidestWrapColumn = 250;
constexpr std::size_t kTabWidth = 8;

constexpr bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < ' ';
}

// The first control character from `from` on, or the end, eight bytes at a time. A byte below the blank is the
// lowest one whose top bit the subtraction sets while the byte itself has it clear; a borrow only goes upwards,
// so the lowest such byte is never a false one.
std::size_t FindControl(std::string_view bytes, std::size_t from)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kTops = 0x8080808080808080;
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + sizeof(std::uint64_t) <= bytes.size(); from += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + from, sizeof word);
            if (const std::uint64_t below = (word - kOnes * ' ') & ~word & kTops; below != 0)
                return from + static_cast<std::size_t>(std::countr_zero(below)) / 8;
        }
    }
    while (from < bytes.size() && !IsControl(bytes[from]))
        ++from;
    return from;
}

} // namespace

TLineAssembler::TLineAssembler(bool standardError)
    : FStreamColours(StreamColours(standardError)), FLines(standardError)
{}

void TLineAssembler::Feed(std::string_view text, std::span<const sys::StandIn> standIns, int column,
                          int wrapColumn)
{
    FLending = false;
    Take(text, standIns, column, wrapColumn);
}

void TLineAssembler::FeedKept(const sys::FullText& read, int column, int wrapColumn)
{
    FLending = true;
    FLines.Lend(read.text);
    Take(read.text, read.standIns, column, wrapColumn);
    FLending = false;
}

void TLineAssembler::Take(std::string_view text, std::span<const sys::StandIn> standIns, int column,
                          int wrapColumn)
{
    FWrapColumn = std::clamp(wrapColumn, 1, kWidestWrapColumn);
    FColumn = std::clamp(column, 0, FWrapColumn);
    FReadStandIns = standIns;
    for (FNextStandIn = 0; FNextStandIn < standIns.size() && standIns[FNextStandIn].length == 0; ++FNextStandIn)
        JoinNoWidth(standIns[FNextStandIn].real);
    for (std::string_view bytes = text; !bytes.empty();) {
        const char c = bytes.front();
        if (FAfterCarriageReturn && c != '\n' && c != '\r')
            HandOver(FText.size(), lkCarriageReturn);
        FAfterCarriageReturn = false;

        if (!FSequence.Open() && !IsControl(c) && FText.empty() && FRuns.empty() && FStandIns.empty()) {
            if (const std::size_t taken = TakeWholeLines(text, text.size() - bytes.size()); taken > 0) {
                bytes.remove_prefix(taken);
                FAfterText = false;
                continue;
            }
        }
        FAfterText = !FSequence.Open() && !IsControl(c);
        if (FSequence.Open()) {
            bytes.remove_prefix(TakeSequence(bytes));
        } else if (IsControl(c)) {
            TakeControl(c);
            bytes.remove_prefix(1);
        } else {
            bytes.remove_prefix(TakeText(bytes, text.size() - bytes.size()));
        }
    }
    FReadStandIns = {};
}

// Lines from `offset` of the text on that end with LF or CR LF and hold no control character and no stand-in,
// while nothing is left from before them. They go to the queue as the character by character way would cut them,
// without being copied on the way. The bytes taken.
std::size_t TLineAssembler::TakeWholeLines(std::string_view text, std::size_t offset)
{
    std::size_t at = offset;
    while (at < text.size() && !IsControl(text[at])) {
        const std::size_t end = FindControl(text, at);
        std::size_t next = 0;
        if (end < text.size() && text[end] == '\n')
            next = end + 1;
        else if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            next = end + 2;
        else
            break;
        for (; FNextStandIn < FReadStandIns.size() && FReadStandIns[FNextStandIn].offset < at; ++FNextStandIn) {
        }
        if (FNextStandIn < FReadStandIns.size() && FReadStandIns[FNextStandIn].offset < end)
            break;
        PushWholeLine(text, at, end - at);
        at = next;
    }
    return at - offset;
}

// What TakeText, Wrap and HandOver make of such a line.
void TLineAssembler::PushWholeLine(std::string_view text, std::size_t offset, std::size_t length)
{
    const auto push = [&](std::size_t from, std::size_t size, TLineKind kind) {
        if (FLending)
            FLines.PushLent(from, size, kind);
        else
            FLines.Push(text.substr(from, size), {}, kind);
        FColumn = ColumnAfter(kind, FColumn, static_cast<int>(size));
    };
    const std::size_t end = offset + length;
    std::size_t start = offset;
    for (std::size_t taken = offset; taken < end;) {
        taken += std::min(end - taken, Room() - std::min(Room(), taken - start) + 1);
        while (taken - start > Room()) {
            const auto [size, kind] = Cut(text.substr(start, taken - start));
            push(start, size, kind);
            start += size;
        }
    }
    push(start, end - start, lkComplete);
    FReceived = false;
}

// Takes no more than the first character beyond the wrap column, which decides where the line breaks. `offset`
// is where the bytes lie in the read.
std::size_t TLineAssembler::TakeText(std::string_view bytes, std::size_t offset)
{
    bytes = bytes.substr(0, Room() - std::min(Room(), FText.size()) + 1);
    const std::size_t length = FindControl(bytes, 0);
    const std::size_t start = FText.size();
    FText.append(bytes.data(), length);
    if (FNextStandIn < FReadStandIns.size())
        KeepStandIns(offset, length, start);
    Wrap();
    return length;
}

// The stand-ins of the read that begin in the piece of `length` characters at `offset`, which now lies in FText
// from `start` on. Those in front of it stood in a control sequence, or began in a piece that is taken already.
void TLineAssembler::KeepStandIns(std::size_t offset, std::size_t length, std::size_t start)
{
    for (; FNextStandIn < FReadStandIns.size(); ++FNextStandIn) {
        const sys::StandIn& standIn = FReadStandIns[FNextStandIn];
        if (standIn.offset >= offset + length)
            break;
        if (standIn.offset < offset)
            continue;
        FStandIns.push_back(
            {static_cast<std::uint32_t>(start + standIn.offset - offset), standIn.length, standIn.real});
    }
}

// A character of no width that begins a read joins the character in front of it, as it does within a read. Behind
// a control character or sequence it has nothing to join, and goes.
void TLineAssembler::JoinNoWidth(std::string_view real)
{
    if (!FAfterText || FText.empty())
        return;
    const auto end = static_cast<std::uint32_t>(FText.size());
    if (!FStandIns.empty() && FStandIns.back().offset + FStandIns.back().length == end)
        FStandIns.back().real += real;
    else
        FStandIns.push_back({end - 1, 1, sys::ToUtf8(std::string_view(FText).substr(end - 1)).append(real)});
}

std::size_t TLineAssembler::TakeSequence(std::string_view bytes)
{
    std::size_t taken = 0;
    for (; taken < bytes.size() && FSequence.Open(); ++taken) {
        const TControlSequence::Step step = FSequence.Take(bytes[taken]);
        if (step == TControlSequence::Step::Rejected)
            break;
        if (step == TControlSequence::Step::Colours)
            SetColours(ApplySgr(FRuns.empty() ? FStreamColours : FRuns.back().colours, FSequence.Parameters(),
                                FStreamColours));
    }
    return taken;
}

void TLineAssembler::TakeControl(char c)
{
    switch (c) {
    case '\n': HandOver(FText.size(), lkComplete); break;
    case '\r': FAfterCarriageReturn = true; break;
    case '\b': HandOver(FText.size(), lkBackspace); break;
    case '\t': TakeTab(); break;
    case kEscape: FSequence.Begin(); break;
    default: FText += c; Wrap();
    }
}

void TLineAssembler::TakeTab()
{
    FText.append(kTabWidth - (FColumn + FText.size()) % kTabWidth, ' ');
    Wrap();
}

std::size_t TLineAssembler::Room() const
{
    return static_cast<std::size_t>(std::max(FWrapColumn - FColumn, 0));
}

void TLineAssembler::Wrap()
{
    while (FText.size() > Room()) {
        const auto [length, kind] = Cut(FText);
        HandOver(length, kind);
    }
    FReceived = true;
}

// Where a text wider than the room breaks: behind its last blank, or else by a hard cut.
std::pair<std::size_t, TLineKind> TLineAssembler::Cut(std::string_view text) const
{
    const std::size_t blank = text.rfind(' ', kMaxLineLength - FColumn - 1);
    return blank == std::string_view::npos ? std::pair(HardCut(), lkHardCut) : std::pair(blank + 1, lkWordWrapped);
}

// Within a word, at the wrap column, or in front of a stand-in that the wrap column would split. Only one that is
// wider than a whole line is split, and loses its real character.
std::size_t TLineAssembler::HardCut() const
{
    const std::size_t room = Room();
    for (const sys::StandIn& standIn : FStandIns) {
        if (standIn.offset >= room)
            break;
        if (standIn.offset + standIn.length > room && (standIn.offset > 0 || FColumn > 0))
            return standIn.offset;
    }
    return room;
}

void TLineAssembler::SetColours(TOutputColours colours)
{
    if (!FRuns.empty() && FRuns.back().offset == FText.size())
        FRuns.pop_back();
    if (colours != (FRuns.empty() ? FStreamColours : FRuns.back().colours))
        FRuns.push_back({static_cast<std::uint16_t>(FText.size()), colours});
}

// Those from `behind` on, which the cut at `length` has left, stay for the rest of the text, but for one that the
// cut splits, which is lost.
void TLineAssembler::PassOnStandIns(std::vector<sys::StandIn>::iterator behind, std::size_t length)
{
    if (behind != FStandIns.end() && behind->offset < length)
        ++behind;
    FStandIns.erase(FStandIns.begin(), behind);
    for (sys::StandIn& standIn : FStandIns)
        standIn.offset -= static_cast<std::uint32_t>(length);
}

// Colours end with the line that the program wrote, not where the window's width or a pause has cut it.
void TLineAssembler::HandOver(std::size_t length, TLineKind kind)
{
    const auto rest = std::ranges::lower_bound(FRuns, length, {}, &TColourRun::offset);
    const auto behind = std::ranges::find_if(
        FStandIns, [length](const sys::StandIn& standIn) { return standIn.offset + standIn.length > length; });
    FLines.Push(std::string_view(FText).substr(0, length), {FRuns.begin(), rest}, kind,
                {FStandIns.begin(), behind});
    if (!FStandIns.empty())
        PassOnStandIns(behind, length);
    FText.erase(0, length);
    FColumn = ColumnAfter(kind, FColumn, static_cast<int>(length));
    FReceived = false;

    if (kind == lkComplete || kind == lkCarriageReturn) {
        FRuns.clear();
        return;
    }
    const auto later = std::ranges::upper_bound(FRuns, length, {}, &TColourRun::offset);
    if (later != FRuns.begin())
        FRuns.erase(FRuns.begin(), later - 1);
    for (TColourRun& run : FRuns)
        run.offset = static_cast<std::uint16_t>(run.offset - std::min<std::size_t>(run.offset, length));
}

} // namespace quorvan
