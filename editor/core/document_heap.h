// The memory of one document: millions of small blocks without a header each, all released in one step.
#pragma once

#include "platform/system/large_pages.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <unordered_set>

namespace quorvan {

class TDocumentHeap {
public:
    TDocumentHeap() = default;
    ~TDocumentHeap();
    TDocumentHeap(const TDocumentHeap&) = delete;
    TDocumentHeap& operator=(const TDocumentHeap&) = delete;

    void* GetDocMem(std::size_t size);
    void FreeDocMem(void* block, std::size_t size);

private:
    static constexpr std::size_t kGrain = 8; // sizes are rounded up to it, and blocks aligned
    static constexpr std::size_t kSizeClasses = 64;

    struct FreeBlock {
        FreeBlock* next;
    };

    static bool IsPooled(std::size_t size);
    FreeBlock*& FreeList(std::size_t size) { return FFreeLists[(size - 1) / kGrain]; }

    std::pmr::monotonic_buffer_resource FPool{sys::LargePageMemory()};
    std::array<FreeBlock*, kSizeClasses> FFreeLists{};
    std::unordered_set<void*> FSingleBlocks;
};

} // namespace quorvan
