// The lines of a document: a doubly linked list in which a line and its number find each other in constant time.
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

class TLine {
public:
    // Only TLineList writes the links.
    TLine* Prev = nullptr;
    TLine* Next = nullptr;
    std::uint32_t Flags = 0;

    // The views last until the line gets another text or attribute list.
    std::string_view Text() const
    {
        return FText ? std::string_view(FText + 1, static_cast<unsigned char>(*FText)) : std::string_view();
    }
    std::span<const TOutputAttr> AttrList() const
    {
        return FExtra ? std::span<const TOutputAttr>(FExtra->Attrs(), FExtra->attrCount)
                      : std::span<const TOutputAttr>();
    }
    // The real characters of those that the text shows by a stand-in.
    bool HasStandIns() const { return FExtra && FExtra->standInBytes > 0; }
    std::vector<sys::StandIn> StandIns() const;
    sys::FullText FullText() const { return {std::string(Text()), StandIns()}; }

    int Length() const { return static_cast<int>(Text().size()); }
    void SetFlag(std::uint32_t flag, bool on) { Flags = on ? Flags | flag : Flags & ~flag; }

private:
    friend class TLineList;

    // What a line of plain text lacks: the colours of output, and the real characters of stand-ins, packed as
    // offset, length, size and bytes of each.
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

    int FSlot = 0;
    char* FText = nullptr; // the first character holds the length
    Extra* FExtra = nullptr;
};

class TLineList {
public:
    int Count() const { return static_cast<int>(FSlots.size()) - FGapSize; }
    TLine* First() const { return FFirstLine; }
    TLine* Last() const { return FLastLine; }

    // Numbers start at 1. Null for a number outside the list, and 0 for null.
    TLine* At(int number) const
    {
        return number < 1 || number > Count() ? nullptr : FSlots[number - 1 + (number > FGapStart ? FGapSize : 0)];
    }
    int NumberOf(const TLine* line) const
    {
        return line ? line->FSlot + 1 - (line->FSlot >= FGapStart ? FGapSize : 0) : 0;
    }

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
    void LinkLines(TLine* first, TLine* second);
    void MoveGap(int start);
    void WidenGap();
    void NarrowGap();
    void Place(TLine* line, int slot);
    void SetExtra(TLine* line, std::span<const TOutputAttr> attrs, std::span<const unsigned char> standIns);

    std::unique_ptr<TDocumentHeap> FHeap = std::make_unique<TDocumentHeap>();
    TLine* FFirstLine = nullptr;
    TLine* FLastLine = nullptr;
    // Every line in order, around a gap that follows the edits.
    std::pmr::vector<TLine*> FSlots{TDocumentHeap::CountedMemory()};
    int FGapStart = 0;
    int FGapSize = 0;
};

} // namespace quorvan
