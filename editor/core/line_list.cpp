#include "editor/core/line_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quorvan {
namespace {

// The gap is filled with nulls, which touches its memory, so it grows in steps far smaller than the vector.
constexpr int kSmallestGap = 1024;
constexpr std::size_t kMostAttrs = std::numeric_limits<decltype(TOutputAttr::column)>::max();

// Replaces a counted array. The old one goes last, because `items` may lie in it.
template <class Item>
void ReplaceArray(TDocumentHeap& heap, Item*& array, std::size_t oldCount, Item count, std::span<const Item> items)
{
    Item* fresh = nullptr;
    if (!items.empty()) {
        fresh = static_cast<Item*>(heap.GetDocMem(sizeof count + items.size_bytes()));
        fresh[0] = count;
        std::ranges::copy(items, fresh + 1);
    }
    if (array)
        heap.FreeDocMem(array, (1 + oldCount) * sizeof(Item));
    array = fresh;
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
    SetAttrList(line, {});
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

void TLineList::SetText(TLine* line, std::string_view text)
{
    text = text.substr(0, kMaxLineLength);
    ReplaceArray<char>(*FHeap, line->FText, line->Text().size(), static_cast<char>(text.size()), text);
}

void TLineList::SetAttrList(TLine* line, std::span<const TOutputAttr> attrs)
{
    attrs = attrs.first(std::min(attrs.size(), kMostAttrs));
    const TOutputAttr count{static_cast<std::uint16_t>(attrs.size()), {}, {}};
    ReplaceArray(*FHeap, line->FAttrs, line->AttrList().size(), count, attrs);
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
