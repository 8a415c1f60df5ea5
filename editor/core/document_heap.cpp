#include "editor/core/document_heap.h"

#include <cstdint>
#include <new>
#include <utility>

namespace quorvan {
namespace {

// AddressSanitizer sees a stale pointer to a line only when every block is an allocation of its own.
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
// What the allocator adds to a block of its own, besides rounding it up to its alignment.
constexpr std::size_t kSingleBlockOverhead = 16;

std::size_t SingleBlockCost(std::size_t size)
{
    return (size + kSingleBlockOverhead - 1) / kSingleBlockOverhead * kSingleBlockOverhead + kSingleBlockOverhead;
}

// Counts what it hands out, for memory that is not made of small blocks.
class CountingResource final : public std::pmr::memory_resource {
public:
    explicit CountingResource(std::atomic<std::size_t>& held) : FHeld(held) {}

private:
    void* do_allocate(std::size_t size, std::size_t alignment) override
    {
        void* block = sys::LargePageMemory()->allocate(size, alignment);
        FHeld.fetch_add(size, std::memory_order_relaxed);
        return block;
    }
    void do_deallocate(void* block, std::size_t size, std::size_t alignment) override
    {
        sys::LargePageMemory()->deallocate(block, size, alignment);
        FHeld.fetch_sub(size, std::memory_order_relaxed);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    std::atomic<std::size_t>& FHeld;
};

} // namespace

struct TDocumentHeap::Slab {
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

    Slab(std::size_t ofClass, bool largePages)
        : sizeClass(ofClass), blockSize((ofClass + 1) * kGrain),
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
}

std::pmr::memory_resource* TDocumentHeap::CountedMemory()
{
    static CountingResource resource(FHeldBytes);
    return &resource;
}

bool TDocumentHeap::IsPooled(std::size_t size)
{
    return kPooling && size > 0 && size <= kSizeClasses * kGrain;
}

void* TDocumentHeap::GetDocMem(std::size_t size)
{
    if (!IsPooled(size)) {
        const std::size_t cost = SingleBlockCost(size);
        void* block = operator new(size);
        FSingleBlocks.emplace(block, cost);
        Hold(static_cast<std::ptrdiff_t>(cost));
        return block;
    }
    SizeClass& sizeClass = FClasses[ClassOf(size)];
    Slab* slab = sizeClass.withRoom ? sizeClass.withRoom : NewSlab(ClassOf(size));
    void* block = nullptr;
    if (slab->freeBlocks) {
        block = std::exchange(slab->freeBlocks, slab->freeBlocks->next);
    } else {
        block = std::exchange(slab->fresh, slab->fresh + slab->blockSize);
        const std::size_t touched =
            (slab->fresh - reinterpret_cast<char*>(slab) + kPageSize - 1) & ~(kPageSize - 1);
        if (touched > slab->countedBytes)
            Hold(static_cast<std::ptrdiff_t>(touched - std::exchange(slab->countedBytes, touched)));
    }
    ++slab->liveBlocks;
    if (slab->Full())
        UnlinkRoom(sizeClass, slab);
    return block;
}

void TDocumentHeap::FreeDocMem(void* block, std::size_t size)
{
    if (!IsPooled(size)) {
        const auto single = FSingleBlocks.find(block);
        Hold(-static_cast<std::ptrdiff_t>(single->second));
        FSingleBlocks.erase(single);
        operator delete(block);
        return;
    }
    Slab* slab = Slab::Of(block);
    SizeClass& sizeClass = FClasses[slab->sizeClass];
    slab->freeBlocks = new (block) FreeBlock{slab->freeBlocks};
    --slab->liveBlocks;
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
    void* memory = sys::MapAlignedBlock(kSlabSize);
    const bool largePages = FSlabCount >= kSlabsBeforeLargePages;
    if (largePages)
        sys::PreferLargePages(memory, kSlabSize);
    auto* slab = new (memory) Slab(sizeClass, largePages);
    Hold(static_cast<std::ptrdiff_t>(slab->countedBytes));
    slab->next = std::exchange(FSlabs, slab);
    if (slab->next)
        slab->next->prev = slab;
    ++FSlabCount;
    LinkRoom(FClasses[sizeClass], slab);
    return slab;
}

void TDocumentHeap::ReleaseSlab(Slab* slab)
{
    (slab->prev ? slab->prev->next : FSlabs) = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    --FSlabCount;
    Hold(-static_cast<std::ptrdiff_t>(slab->countedBytes));
    sys::UnmapBlock(slab, kSlabSize);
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

} // namespace quorvan
