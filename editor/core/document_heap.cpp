#include "editor/core/document_heap.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace quorvan {
namespace {

// AddressSanitizer sees a stale pointer to a line only when every block is an allocation of its own, or, for an
// owned block, when a freed one is never handed out again and may not be read.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

// Blocks of one size lie together in slabs, so that a slab whose blocks have all gone goes back to the system.
// A slab is aligned to its size, which finds it from any of its blocks.
constexpr std::size_t kSlabSize = std::size_t{2} << 20;
constexpr std::size_t kPageSize = 4096;
// A document this large fills its slabs fast, and large pages spare most of their faults. A small one touches a
// page at a time.
constexpr std::size_t kSlabsBeforeLargePages = 8;
// Slabs in large pages are mapped so many at a time.
constexpr std::size_t kSlabsMappedAtOnce = 16;
// What the allocator adds to a block of its own, besides rounding it up to its alignment.
constexpr std::size_t kSingleBlockOverhead = 16;

std::size_t WholePages(std::size_t bytes)
{
    return (bytes + kPageSize - 1) & ~(kPageSize - 1);
}

std::size_t SingleBlockCost(std::size_t size)
{
    return (size + kSingleBlockOverhead - 1) / kSingleBlockOverhead * kSingleBlockOverhead + kSingleBlockOverhead;
}

} // namespace

struct TDocumentHeap::Slab {
    const void* owner;
    Slab* next = nullptr; // of all slabs of the heap
    Slab* prev = nullptr;
    Slab* nextWithRoom = nullptr;
    Slab* prevWithRoom = nullptr;
    bool hasRoom = false;
    std::size_t sizeClass;
    std::size_t blockSize;
    FreeBlock* freeBlocks = nullptr;
    char* fresh; // where no block has been yet
    std::size_t liveBlocks = 0;
    std::size_t countedBytes; // of the system's memory

    Slab(const void* ofOwner, std::size_t ofClass, bool largePages)
        : owner(ofOwner), sizeClass(ofClass), blockSize((ofClass + 1) * kGrain),
          fresh(reinterpret_cast<char*>(this) + (sizeof(Slab) + kGrain - 1) / kGrain * kGrain),
          countedBytes(largePages ? kSlabSize : kPageSize)
    {}

    char* End() { return reinterpret_cast<char*>(this) + kSlabSize; }
    bool Full() { return !freeBlocks && fresh + blockSize > End(); }
    static Slab* Of(void* block)
    {
        return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabSize - 1));
    }
};

TDocumentHeap::~TDocumentHeap()
{
    for (const auto& [block, cost] : FSingleBlocks) {
        operator delete(block);
        Hold(-static_cast<std::ptrdiff_t>(cost));
    }
    while (FSlabs)
        ReleaseSlab(FSlabs);
    DropSpares();
    if (FMappedAhead != FMappedAheadEnd)
        sys::UnmapBlockFilledAhead(FMappedAhead, FMappedAheadEnd - FMappedAhead);
}

bool TDocumentHeap::IsPooled(std::size_t size)
{
    return kPooling && size > 0 && size <= kSizeClasses * kGrain;
}

void* TDocumentHeap::GetDocMem(std::size_t size)
{
    if (IsPooled(size))
        return FromSlab(size);
    const std::size_t cost = SingleBlockCost(size);
    void* block = operator new(size);
    FSingleBlocks.emplace(block, cost);
    Hold(static_cast<std::ptrdiff_t>(cost));
    return block;
}

void TDocumentHeap::FreeDocMem(void* block, std::size_t size)
{
    if (IsPooled(size)) {
        ToSlab(block, true);
        return;
    }
    const auto single = FSingleBlocks.find(block);
    Hold(-static_cast<std::ptrdiff_t>(single->second));
    FSingleBlocks.erase(single);
    operator delete(block);
}

void* TDocumentHeap::GetOwnedMem(std::size_t size)
{
    return FromSlab(size);
}

void TDocumentHeap::FreeOwnedMem(void* block)
{
    if (!kPooling)
        sys::ForbidAccess(block, Slab::Of(block)->blockSize);
    ToSlab(block, kPooling);
}

const void* TDocumentHeap::OwnerOf(const void* ownedBlock)
{
    return Slab::Of(const_cast<void*>(ownedBlock))->owner;
}

void* TDocumentHeap::FromSlab(std::size_t size)
{
    SizeClass& sizeClass = FClasses[ClassOf(size)];
    Slab* slab = sizeClass.withRoom ? sizeClass.withRoom : NewSlab(ClassOf(size));
    void* block = nullptr;
    if (slab->freeBlocks) {
        block = std::exchange(slab->freeBlocks, slab->freeBlocks->next);
    } else {
        block = std::exchange(slab->fresh, slab->fresh + slab->blockSize);
        const std::size_t touched = WholePages(slab->fresh - reinterpret_cast<char*>(slab));
        if (touched > slab->countedBytes)
            Hold(static_cast<std::ptrdiff_t>(touched - std::exchange(slab->countedBytes, touched)));
    }
    ++slab->liveBlocks;
    if (slab->Full())
        UnlinkRoom(sizeClass, slab);
    return block;
}

// A block that is not to be reused leaves its slab without room once the slab has no fresh space.
void TDocumentHeap::ToSlab(void* block, bool reuse)
{
    Slab* slab = Slab::Of(block);
    SizeClass& sizeClass = FClasses[slab->sizeClass];
    --slab->liveBlocks;
    if (!reuse) {
        if (slab->liveBlocks == 0) {
            if (slab->hasRoom)
                UnlinkRoom(sizeClass, slab);
            ReleaseSlab(slab);
        }
        return;
    }
    slab->freeBlocks = new (block) FreeBlock{slab->freeBlocks};
    if (!slab->hasRoom)
        LinkRoom(sizeClass, slab);
    // The last slab with room stays, so that a size that comes and goes does not map and unmap all the time.
    if (slab->liveBlocks == 0 && (slab->nextWithRoom || slab->prevWithRoom)) {
        UnlinkRoom(sizeClass, slab);
        ReleaseSlab(slab);
    }
}

TDocumentHeap::Slab* TDocumentHeap::NewSlab(std::size_t sizeClass)
{
    const bool largePages = FSlabCount >= kSlabsBeforeLargePages;
    const bool spare = largePages && FSpareCount > 0;
    void* memory = spare        ? FSpares[--FSpareCount]
                   : largePages ? LargeSlabMemory()
                                : sys::MapAlignedBlock(kSlabSize);
    auto* slab = new (memory) Slab(FOwner, sizeClass, largePages);
    if (!spare)
        Hold(static_cast<std::ptrdiff_t>(slab->countedBytes));
    slab->next = std::exchange(FSlabs, slab);
    if (slab->next)
        slab->next->prev = slab;
    ++FSlabCount;
    LinkRoom(FClasses[sizeClass], slab);
    if (largePages)
        PrepareSpares();
    return slab;
}

// A document that grows by slab after slab finds the pages of the next ones taken already, by other threads, each
// of which may take as long for a slab as the document takes to fill it. There are more of them for a larger
// document, and never more than an eighth of what it holds.
void TDocumentHeap::PrepareSpares()
{
    const std::size_t wanted = std::min(FSpares.size(), FSlabCount / kSlabsBeforeLargePages);
    while (FSpareCount < wanted) {
        void* memory = LargeSlabMemory();
        sys::FillPagesAhead(memory, kSlabSize);
        Hold(static_cast<std::ptrdiff_t>(kSlabSize));
        // The oldest is taken first, as it is the first to be filled.
        std::move_backward(FSpares.begin(), FSpares.begin() + FSpareCount, FSpares.begin() + FSpareCount + 1);
        FSpares[0] = memory;
        ++FSpareCount;
    }
}

// Mapped, but with no page taken yet.
void* TDocumentHeap::LargeSlabMemory()
{
    if (FMappedAhead == FMappedAheadEnd) {
        FMappedAhead = static_cast<char*>(sys::MapAlignedBlocks(kSlabsMappedAtOnce, kSlabSize));
        FMappedAheadEnd = FMappedAhead + kSlabsMappedAtOnce * kSlabSize;
        sys::PreferLargePages(FMappedAhead, kSlabsMappedAtOnce * kSlabSize);
    }
    return std::exchange(FMappedAhead, FMappedAhead + kSlabSize);
}

void TDocumentHeap::DropSpares()
{
    for (; FSpareCount > 0; --FSpareCount) {
        void* memory = FSpares[FSpareCount - 1];
        sys::UnmapBlockFilledAhead(memory, kSlabSize);
        Hold(-static_cast<std::ptrdiff_t>(kSlabSize));
    }
}

void TDocumentHeap::ReleaseSlab(Slab* slab)
{
    (slab->prev ? slab->prev->next : FSlabs) = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    --FSlabCount;
    Hold(-static_cast<std::ptrdiff_t>(slab->countedBytes));
    sys::AllowAccess(slab, kSlabSize);
    sys::UnmapBlockFilledAhead(slab, kSlabSize);
    if (FSlabCount < kSlabsBeforeLargePages)
        DropSpares();
}

void TDocumentHeap::LinkRoom(SizeClass& sizeClass, Slab* slab)
{
    slab->prevWithRoom = nullptr;
    slab->nextWithRoom = std::exchange(sizeClass.withRoom, slab);
    if (slab->nextWithRoom)
        slab->nextWithRoom->prevWithRoom = slab;
    slab->hasRoom = true;
}

void TDocumentHeap::UnlinkRoom(SizeClass& sizeClass, Slab* slab)
{
    (slab->prevWithRoom ? slab->prevWithRoom->nextWithRoom : sizeClass.withRoom) = slab->nextWithRoom;
    if (slab->nextWithRoom)
        slab->nextWithRoom->prevWithRoom = slab->prevWithRoom;
    slab->nextWithRoom = slab->prevWithRoom = nullptr;
    slab->hasRoom = false;
}

TGrowingArray::~TGrowingArray()
{
    if (FItems)
        sys::UnmapBlock(FItems, FMapped);
    TDocumentHeap::Hold(-static_cast<std::ptrdiff_t>(FCounted));
}

void TGrowingArray::Resize(std::size_t size)
{
    const std::size_t bytes = size * sizeof(Item);
    std::size_t mapped = FMapped;
    if (bytes > FMapped)
        mapped = std::max(WholePages(bytes), 2 * FMapped);
    else if (WholePages(bytes) <= FMapped / 2)
        mapped = WholePages(bytes);
    if (mapped != FMapped) {
        if (mapped == 0)
            sys::UnmapBlock(FItems, FMapped);
        void* block = mapped == 0 ? nullptr
                      : FItems    ? sys::ResizeMappedBlock(FItems, FMapped, mapped)
                                  : sys::MapBlock(mapped);
        FItems = static_cast<Item*>(block);
        FMapped = mapped;
    }
    FSize = size;
    const std::size_t counted = WholePages(bytes);
    TDocumentHeap::Hold(static_cast<std::ptrdiff_t>(counted) - static_cast<std::ptrdiff_t>(FCounted));
    FCounted = counted;
}

} // namespace quorvan
