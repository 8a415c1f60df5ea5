// The memory of one document: millions of small blocks without a header each, all released in one step.
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <unordered_set>

namespace quorvan {

class TDocumentHeap final : public std::pmr::memory_resource {
public:
    // Sizes are rounded up to this.
    static constexpr std::size_t kGrain = 8;

    TDocumentHeap() = default;
    ~TDocumentHeap() override;
    TDocumentHeap(const TDocumentHeap&) = delete;
    TDocumentHeap& operator=(const TDocumentHeap&) = delete;

    void* GetDocMem(std::size_t size);
    void FreeDocMem(void* block, std::size_t size);

private:
    static constexpr std::size_t kSizeClasses = 64;

    struct FreeBlock {
        FreeBlock* next;
    };

    static bool IsPooled(std::size_t size);
    FreeBlock*& FreeList(std::size_t size) { return FFreeLists[(size - 1) / kGrain]; }
    void* GetSingle(std::size_t size);
    void FreeSingle(void* block);

    void* do_allocate(std::size_t size, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t size, std::size_t alignment) override;
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::monotonic_buffer_resource FPool;
    std::array<FreeBlock*, kSizeClasses> FFreeLists{};
    std::unordered_set<void*> FSingleBlocks;
};

} // namespace quorvan
