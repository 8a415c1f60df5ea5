#include "editor/core/line_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace quorvan {
namespace {

// The gap is filled with nulls, which touches its memory, so it grows in steps far smaller than the vector.
constexpr int kSmallestGap = 1024;
constexpr std::size_t kMostAttrs = std::numeric_limits<decltype(TOutputAttr::column)>::max();

constexpr std::size_t kMostStandInBytes = std::numeric_limits<std::uint16_t>::max();

// Those that overlap one before them or no longer fit the text go.
void PackStandIns(std::string& packed, std::string_view text, std::span<const sys::StandIn> standIns)
{
    std::uint32_t reached = 0;
    for (const sys::StandIn& standIn : standIns) {
        const std::size_t size = std::min<std::size_t>(standIn.real.size(), kMaxLineLength);
        if (standIn.offset < reached || packed.size() + 3 + size > kMostStandInBytes ||
            !sys::StandInFits(text, standIn))
            continue;
        packed += static_cast<char>(standIn.offset);
        packed += static_cast<char>(standIn.length);
        packed += static_cast<char>(size);
        packed.append(standIn.real, 0, size);
        reached = standIn.offset + standIn.length;
    }
}

} // namespace

TLine* TLineList::InsertAfter(TLine* line)
{
    MoveGap(NumberOf(line));
    if (FGapSize == 0)
        WidenGap();
    auto* added = new (FHeap->GetDocMem(sizeof(TLine))) TLine;
    Place(added, FGapStart++);
    --FGapSize;
    LinkLines(added, line ? line->Next : FFirstLine);
    LinkLines(line, added);
    return added;
}

void TLineList::Remove(TLine* line)
{
    MoveGap(NumberOf(line));
    --FGapStart;
    ++FGapSize;
    LinkLines(line->Prev, line->Next);
    SetText(line, {});
    SetExtra(line, {}, {});
    FHeap->FreeDocMem(line, sizeof(TLine));
    if (FGapSize > kSmallestGap && FGapSize > 2 * Count())
        NarrowGap();
}

TLine* TLineList::ReplaceAll(const std::function<void(TLine* heir)>& leaving)
{
    // The lines, their texts and attribute lists are all that the heap holds, so it goes as a whole.
    const std::unique_ptr<TDocumentHeap> oldHeap = std::exchange(FHeap, std::make_unique<TDocumentHeap>());
    const std::pmr::vector<TLine*> oldSlots =
        std::exchange(FSlots, std::pmr::vector<TLine*>(TDocumentHeap::CountedMemory()));
    FFirstLine = FLastLine = nullptr;
    FGapStart = FGapSize = 0;
    TLine* heir = InsertAfter(nullptr);
    leaving(heir);
    return heir;
}

std::vector<sys::StandIn> TLine::StandIns() const
{
    std::vector<sys::StandIn> standIns;
    if (!HasStandIns())
        return standIns;
    const unsigned char* packed = FExtra->StandIns();
    for (const unsigned char* end = packed + FExtra->standInBytes; packed < end; packed += 3 + packed[2])
        standIns.push_back(
            {packed[0], packed[1], std::string(reinterpret_cast<const char*>(packed) + 3, packed[2])});
    return standIns;
}

void TLineList::SetText(TLine* line, std::string_view text, std::span<const sys::StandIn> standIns)
{
    text = text.substr(0, kMaxLineLength);
    std::string packed;
    if (!standIns.empty())
        PackStandIns(packed, text, standIns);
    if (!packed.empty() || line->HasStandIns()) {
        const auto bytes = std::as_bytes(std::span(packed));
        SetExtra(line, line->AttrList(), {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    }

    char* fresh = nullptr;
    if (!text.empty()) {
        fresh = static_cast<char*>(FHeap->GetDocMem(1 + text.size()));
        fresh[0] = static_cast<char>(text.size());
        std::memcpy(fresh + 1, text.data(), text.size());
    }
    if (line->FText)
        FHeap->FreeDocMem(line->FText, 1 + line->Text().size());
    line->FText = fresh;
}

void TLineList::SetAttrList(TLine* line, std::span<const TOutputAttr> attrs)
{
    attrs = attrs.first(std::min(attrs.size(), kMostAttrs));
    if (attrs.empty() && !line->FExtra)
        return;
    const TLine::Extra* extra = line->FExtra;
    SetExtra(line, attrs,
             extra ? std::span(extra->StandIns(), extra->standInBytes) : std::span<const unsigned char>());
}

// The old block goes last, because either argument may lie in it.
void TLineList::SetExtra(TLine* line, std::span<const TOutputAttr> attrs, std::span<const unsigned char> standIns)
{
    TLine::Extra* fresh = nullptr;
    if (!attrs.empty() || !standIns.empty()) {
        const TLine::Extra header{static_cast<std::uint16_t>(attrs.size()),
                                  static_cast<std::uint16_t>(standIns.size())};
        fresh = new (FHeap->GetDocMem(header.Size())) TLine::Extra(header);
        std::ranges::copy(attrs, fresh->Attrs());
        std::ranges::copy(standIns, const_cast<unsigned char*>(fresh->StandIns()));
    }
    if (line->FExtra)
        FHeap->FreeDocMem(line->FExtra, line->FExtra->Size());
    line->FExtra = fresh;
}

void TLineList::LinkLines(TLine* first, TLine* second)
{
    (first ? first->Next : FFirstLine) = second;
    (second ? second->Prev : FLastLine) = first;
}

void TLineList::MoveGap(int start)
{
    for (; FGapStart < start; ++FGapStart)
        Place(FSlots[FGapStart + FGapSize], FGapStart);
    for (; FGapStart > start; --FGapStart)
        Place(FSlots[FGapStart - 1], FGapStart - 1 + FGapSize);
}

void TLineList::WidenGap()
{
    const int linesBehind = Count() - FGapStart;
    FGapSize = std::max(kSmallestGap, linesBehind / 2);
    FSlots.insert(FSlots.begin() + FGapStart, FGapSize, nullptr);
    for (int slot = FGapStart + FGapSize; slot < static_cast<int>(FSlots.size()); ++slot)
        FSlots[slot]->FSlot = slot;
}

// A gap far wider than the text would hold on to the memory of lines that have gone, such as those of an emptied
// transcript. Each narrowing follows removals of twice the lines that are left, so it costs no more than they did.
void TLineList::NarrowGap()
{
    MoveGap(Count());
    FSlots.resize(Count() + kSmallestGap);
    FSlots.shrink_to_fit();
    FGapSize = kSmallestGap;
}

void TLineList::Place(TLine* line, int slot)
{
    FSlots[slot] = line;
    line->FSlot = slot;
}

} // namespace quorvan
