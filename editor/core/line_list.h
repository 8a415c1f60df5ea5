// The lines of a document in order: a line, its neighbours and its number find each other in constant time.
#pragma once

#include "editor/core/document_heap.h"
#include "platform/system/full_text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quorvan {

// The longest line, and the last column on which the cursor can stand.
inline constexpr int kMaxLineLength = 255;

inline constexpr std::uint32_t lfMarkerMask = 0x0000000F; // marker number + 1, or 0
inline constexpr std::uint32_t lfContinued = 0x00020000;
inline constexpr std::uint32_t lfBreakNoBlank = 0x00040000;
inline constexpr std::uint32_t lfRejected = 0x00080000;
inline constexpr std::uint32_t lfStderr = 0x00100000;

// The flags that undo restores.
constexpr std::uint32_t KeptLineFlags(std::uint32_t flags)
{
    return flags & (lfContinued | lfBreakNoBlank);
}

// A change of colour or style in a line of output, in force from `column` on.
struct TOutputAttr {
    enum Kind : std::uint8_t { Foreground = 1, Background, Style };

    std::uint16_t column;
    Kind kind;
    std::uint8_t code;

    bool operator==(const TOutputAttr&) const = default;
};

// A line is 16 bytes beside its text. Its place in the list is its slot, so it needs no links of its own: the slot
// array of its list is found from the line's address, and the neighbours from the slot. Colours and stand-ins,
// which plain output lacks, lie behind the text in the same block and cost nothing where there are none.
class TLine {
public:
    std::uint32_t Flags = 0;

    // Null at the ends.
    TLine* Prev() const;
    TLine* Next() const;

    // The views last until the line gets another text or attribute list.
    std::string_view Text() const
    {
        return FText ? std::string_view(FText + 1, static_cast<unsigned char>(*FText)) : std::string_view();
    }
    std::span<const TOutputAttr> AttrList() const
    {
        return FHasExtra ? std::span<const TOutputAttr>(GetExtra()->Attrs(), GetExtra()->attrCount)
                         : std::span<const TOutputAttr>();
    }
    // The real characters of those that the text shows by a stand-in.
    bool HasStandIns() const { return FHasExtra && GetExtra()->standInBytes > 0; }
    std::vector<sys::StandIn> StandIns() const;
    sys::FullText FullText() const { return {std::string(Text()), StandIns()}; }

    int Length() const { return static_cast<int>(Text().size()); }
    void SetFlag(std::uint32_t flag, bool on) { Flags = on ? Flags | flag : Flags & ~flag; }

private:
    friend class TLineList;

    // What follows the text, at an even offset: the colours of output, and the real characters of stand-ins,
    // packed as offset, length, size and bytes of each.
    struct Extra {
        std::uint16_t attrCount;
        std::uint16_t standInBytes;

        TOutputAttr* Attrs() { return reinterpret_cast<TOutputAttr*>(this + 1); }
        const TOutputAttr* Attrs() const { return reinterpret_cast<const TOutputAttr*>(this + 1); }
        const unsigned char* StandIns() const
        {
            return reinterpret_cast<const unsigned char*>(Attrs() + attrCount);
        }
        std::size_t Size() const { return sizeof(Extra) + attrCount * sizeof(TOutputAttr) + standInBytes; }
    };

    static std::size_t ExtraOffset(std::size_t textSize) { return (1 + textSize + 1) & ~std::size_t{1}; }
    const Extra* GetExtra() const
    {
        return reinterpret_cast<const Extra*>(FText + ExtraOffset(static_cast<unsigned char>(*FText)));
    }
    std::size_t BlockSize() const
    {
        const std::size_t textSize = static_cast<unsigned char>(*FText);
        return FHasExtra ? ExtraOffset(textSize) + GetExtra()->Size() : 1 + textSize;
    }

    std::uint32_t FSlot : 31 = 0;
    std::uint32_t FHasExtra : 1 = 0;
    // The first character holds the length, and the extra follows the text. Null for an empty text without extra.
    char* FText = nullptr;
};

class TLineList {
public:
    TLineList();
    ~TLineList();
    TLineList(const TLineList&) = delete;
    TLineList& operator=(const TLineList&) = delete;

    int Count() const { return FOrder->Count(); }
    TLine* First() const { return At(1); }
    TLine* Last() const { return At(Count()); }

    // Numbers start at 1. Null for a number outside the list, and 0 for null.
    TLine* At(int number) const { return FOrder->At(number); }
    int NumberOf(const TLine* line) const { return line ? FOrder->NumberOf(line->FSlot) : 0; }

    // These two cost the distance from the last insertion or removal. Null inserts a new first line.
    TLine* InsertAfter(TLine* line);
    void Remove(TLine* line);
    // One new empty line takes the place of all, in a time that does not grow with their number. `leaving` hears
    // of the new line while the old ones can still be read; they are freed together after it.
    TLine* ReplaceAll(const std::function<void(TLine* heir)>& leaving);

    // The text is cut at kMaxLineLength, and the stand-ins that no longer fit go. Both arguments may be part of
    // what the line holds now.
    void SetText(TLine* line, std::string_view text, std::span<const sys::StandIn> standIns = {});
    void SetAttrList(TLine* line, std::span<const TOutputAttr> attrs);

private:
    friend class TLine;

    // Every line in order, around a gap that follows the edits, and the heap that holds the lines. The lines'
    // blocks know it by their address.
    struct Order {
        TDocumentHeap heap{this};
        TGrowingArray slots;
        int gapStart = 0;
        int gapSize = 0;

        TLine** Slots() const { return reinterpret_cast<TLine**>(slots.Data()); }
        int Used() const { return static_cast<int>(slots.Size()); }
        int Count() const { return Used() - gapSize; }
        TLine* At(int number) const
        {
            return number < 1 || number > Count() ? nullptr
                                                  : Slots()[number - 1 + (number > gapStart ? gapSize : 0)];
        }
        int NumberOf(int slot) const { return slot + 1 - (slot >= gapStart ? gapSize : 0); }
        TLine* After(int slot) const
        {
            int next = slot + 1;
            if (next == gapStart)
                next += gapSize;
            return next < Used() ? Slots()[next] : nullptr;
        }
        TLine* Before(int slot) const
        {
            const int previous = slot == gapStart + gapSize ? gapStart - 1 : slot - 1;
            return previous >= 0 ? Slots()[previous] : nullptr;
        }
        static const Order& Of(const TLine* line)
        {
            return *static_cast<const Order*>(TDocumentHeap::OwnerOf(line));
        }
    };

    void MoveGap(int start);
    void WidenGap();
    void NarrowGap();
    void Place(TLine* line, int slot);
    void SetBlock(TLine* line, std::string_view text, std::span<const TOutputAttr> attrs,
                  std::span<const unsigned char> standIns);

    std::unique_ptr<Order> FOrder;
};

// Prev or Next, for a walk that goes either way.
using TLineStep = TLine* (TLine::*)() const;

inline TLine* TLine::Prev() const
{
    return TLineList::Order::Of(this).Before(FSlot);
}

inline TLine* TLine::Next() const
{
    return TLineList::Order::Of(this).After(FSlot);
}

} // namespace quorvan
