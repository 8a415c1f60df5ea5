// The memory of one document: millions of small blocks without a header each, all released in one step.
#pragma once

#include "platform/system/large_pages.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <unordered_map>

namespace quorvan {

class TDocumentHeap {
public:
    // `owner` is what OwnerOf tells of the heap's owned blocks.
    explicit TDocumentHeap(const void* owner = nullptr) : FOwner(owner) {}
    ~TDocumentHeap();
    TDocumentHeap(const TDocumentHeap&) = delete;
    TDocumentHeap& operator=(const TDocumentHeap&) = delete;

    void* GetDocMem(std::size_t size);
    void FreeDocMem(void* block, std::size_t size);
    // A small block, at most 512 bytes, that knows its heap's owner from its address alone, so that what
    // lies in it needs no pointer of its own to what holds it.
    void* GetOwnedMem(std::size_t size);
    void FreeOwnedMem(void* block);
    static const void* OwnerOf(const void* ownedBlock);

    // What all documents of the process hold of the machine's memory: the pages that their blocks and line slots
    // have touched, and what the allocator adds to each large block. Any thread may ask.
    static std::size_t HeldBytes() { return FHeldBytes.load(std::memory_order_relaxed); }

private:
    static constexpr std::size_t kGrain = 8; // sizes are rounded up to it, and blocks aligned
    static constexpr std::size_t kSizeClasses = 64;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab;
    struct SizeClass {
        Slab* withRoom = nullptr; // slabs that have a free block or fresh space
    };

    static bool IsPooled(std::size_t size);
    static std::size_t ClassOf(std::size_t size) { return (size - 1) / kGrain; }
    static void Hold(std::ptrdiff_t bytes) { FHeldBytes.fetch_add(bytes, std::memory_order_relaxed); }

    void* FromSlab(std::size_t size);
    void ToSlab(void* block, bool reuse);
    Slab* NewSlab(std::size_t sizeClass);
    void ReleaseSlab(Slab* slab);
    void* LargeSlabMemory();
    void PrepareSpares();
    void DropSpares();
    static void LinkRoom(SizeClass& sizeClass, Slab* slab);
    static void UnlinkRoom(SizeClass& sizeClass, Slab* slab);

    const void* FOwner;
    std::array<SizeClass, kSizeClasses> FClasses{};
    Slab* FSlabs = nullptr; // all of them
    std::size_t FSlabCount = 0;
    std::array<void*, 3> FSpares{}; // mapped for the next slabs, the next one last, and counted
    std::size_t FSpareCount = 0;
    char* FMappedAhead = nullptr; // for slabs to come
    char* FMappedAheadEnd = nullptr;
    std::unordered_map<void*, std::size_t> FSingleBlocks; // with what each counts

    static inline std::atomic<std::size_t> FHeldBytes = 0;

    friend class TGrowingArray;
};

// An array of pointers that grows in place, one page at a time as it is used, without copying what it holds.
// Its memory counts among the documents'.
class TGrowingArray {
public:
    using Item = void*;

    TGrowingArray() = default;
    ~TGrowingArray();
    TGrowingArray(const TGrowingArray&) = delete;
    TGrowingArray& operator=(const TGrowingArray&) = delete;

    Item* Data() const { return FItems; }
    std::size_t Size() const { return FSize; }
    // New items are undefined until written. Shrinking to half or less gives back the pages past the new end.
    void Resize(std::size_t size);

private:
    Item* FItems = nullptr;
    std::size_t FSize = 0;
    std::size_t FMapped = 0;  // bytes
    std::size_t FCounted = 0; // bytes, whole pages of what is in use
};

} // namespace quorvan
