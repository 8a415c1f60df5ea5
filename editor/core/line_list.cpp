#include "editor/core/line_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorvan {
namespace {

constexpr int kSmallestGap = 1024;
// What the slot number of a line can hold.
constexpr std::int64_t kMostSlots = std::numeric_limits<int>::max();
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

static_assert(sizeof(TLine) == 16, "a line costs 16 bytes beside its text and its slot");

TLineList::TLineList() : FOrder(std::make_unique<Order>()) {}

TLineList::~TLineList() = default;

TLine* TLineList::InsertAfter(TLine* line)
{
    MoveGap(NumberOf(line));
    if (FOrder->gapSize == 0)
        WidenGap();
    auto* added = new (FOrder->heap.GetOwnedMem(sizeof(TLine))) TLine;
    Place(added, FOrder->gapStart++);
    --FOrder->gapSize;
    return added;
}

void TLineList::Remove(TLine* line)
{
    MoveGap(NumberOf(line));
    --FOrder->gapStart;
    ++FOrder->gapSize;
    SetBlock(line, {}, {}, {});
    FOrder->heap.FreeOwnedMem(line);
    if (FOrder->gapSize > kSmallestGap && FOrder->gapSize > 2 * Count())
        NarrowGap();
}

TLine* TLineList::ReplaceAll(const std::function<void(TLine* heir)>& leaving)
{
    // The lines, their texts and attribute lists are all that the heap holds, so it goes as a whole.
    const std::unique_ptr<Order> old = std::exchange(FOrder, std::make_unique<Order>());
    TLine* heir = InsertAfter(nullptr);
    leaving(heir);
    return heir;
}

std::vector<sys::StandIn> TLine::StandIns() const
{
    std::vector<sys::StandIn> standIns;
    if (!HasStandIns())
        return standIns;
    const Extra* extra = GetExtra();
    const unsigned char* packed = extra->StandIns();
    for (const unsigned char* end = packed + extra->standInBytes; packed < end; packed += 3 + packed[2])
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
    const auto bytes = std::as_bytes(std::span(packed));
    SetBlock(line, text, line->AttrList(), {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

void TLineList::SetAttrList(TLine* line, std::span<const TOutputAttr> attrs)
{
    attrs = attrs.first(std::min(attrs.size(), kMostAttrs));
    if (attrs.empty() && !line->FHasExtra)
        return;
    const std::span<const unsigned char> standIns =
        line->FHasExtra ? std::span(line->GetExtra()->StandIns(), line->GetExtra()->standInBytes)
                        : std::span<const unsigned char>();
    SetBlock(line, line->Text(), attrs, standIns);
}

// The old block goes last, because any argument may lie in it.
void TLineList::SetBlock(TLine* line, std::string_view text, std::span<const TOutputAttr> attrs,
                         std::span<const unsigned char> standIns)
{
    const bool extra = !attrs.empty() || !standIns.empty();
    char* fresh = nullptr;
    if (!text.empty() || extra) {
        const TLine::Extra header{static_cast<std::uint16_t>(attrs.size()),
                                  static_cast<std::uint16_t>(standIns.size())};
        const std::size_t size = extra ? TLine::ExtraOffset(text.size()) + header.Size() : 1 + text.size();
        fresh = static_cast<char*>(FOrder->heap.GetDocMem(size));
        fresh[0] = static_cast<char>(text.size());
        if (!text.empty())
            std::memcpy(fresh + 1, text.data(), text.size());
        if (extra) {
            auto* behind = new (fresh + TLine::ExtraOffset(text.size())) TLine::Extra(header);
            std::ranges::copy(attrs, behind->Attrs());
            std::ranges::copy(standIns, const_cast<unsigned char*>(behind->StandIns()));
        }
    }
    if (line->FText)
        FOrder->heap.FreeDocMem(line->FText, line->BlockSize());
    line->FText = fresh;
    line->FHasExtra = extra;
}

void TLineList::MoveGap(int start)
{
    Order& order = *FOrder;
    TLine** slots = order.Slots();
    for (; order.gapStart < start; ++order.gapStart)
        Place(slots[order.gapStart + order.gapSize], order.gapStart);
    for (; order.gapStart > start; --order.gapStart)
        Place(slots[order.gapStart - 1], order.gapStart - 1 + order.gapSize);
}

// The slots grow in place, and the gap's are never written, so only the lines behind the gap move.
void TLineList::WidenGap()
{
    Order& order = *FOrder;
    const int behind = order.Used() - order.gapStart;
    const int widening = std::max(kSmallestGap, behind / 2);
    if (std::int64_t{order.Used()} + widening > kMostSlots)
        throw std::length_error("too many lines");
    order.slots.Resize(order.Used() + widening);
    TLine** slots = order.Slots();
    std::memmove(slots + order.gapStart + widening, slots + order.gapStart, behind * sizeof(TLine*));
    for (int slot = order.gapStart + widening; slot < order.Used(); ++slot)
        slots[slot]->FSlot = slot;
    order.gapSize = widening;
}

// A gap far wider than the text would hold on to the memory of lines that have gone, such as those of an emptied
// transcript. Each narrowing follows removals of twice the lines that are left, so it costs no more than they did.
void TLineList::NarrowGap()
{
    MoveGap(Count());
    FOrder->slots.Resize(Count() + kSmallestGap);
    FOrder->gapSize = kSmallestGap;
}

void TLineList::Place(TLine* line, int slot)
{
    FOrder->Slots()[slot] = line;
    line->FSlot = slot;
}

} // namespace quorvan
