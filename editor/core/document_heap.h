// The memory of one document: millions of small blocks without a header each, all released in one step.
#pragma once

#include "platform/system/large_pages.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory_resource>
#include <unordered_map>

namespace quorvan {

class TDocumentHeap {
public:
    TDocumentHeap() = default;
    ~TDocumentHeap();
    TDocumentHeap(const TDocumentHeap&) = delete;
    TDocumentHeap& operator=(const TDocumentHeap&) = delete;

    void* GetDocMem(std::size_t size);
    void FreeDocMem(void* block, std::size_t size);

    // What all documents of the process hold of the machine's memory: the pages that their blocks have touched,
    // and what the allocator adds to each large block. Any thread may ask.
    static std::size_t HeldBytes() { return FHeldBytes.load(std::memory_order_relaxed); }
    // For other memory that grows with a document.
    static std::pmr::memory_resource* CountedMemory();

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

    Slab* NewSlab(std::size_t sizeClass);
    void ReleaseSlab(Slab* slab);
    static void LinkRoom(SizeClass& sizeClass, Slab* slab);
    static void UnlinkRoom(SizeClass& sizeClass, Slab* slab);

    std::array<SizeClass, kSizeClasses> FClasses{};
    Slab* FSlabs = nullptr; // all of them
    std::size_t FSlabCount = 0;
    std::unordered_map<void*, std::size_t> FSingleBlocks; // with what each counts

    static inline std::atomic<std::size_t> FHeldBytes = 0;
};

} // namespace quorvan
