#include "platform/system/large_pages.h"

#include <algorithm>
#include <cstdint>
#include <new>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace quorvan::sys {
namespace {

constexpr std::size_t kLargePage = 2 << 20;

class LargePageResource final : public std::pmr::memory_resource {
    static std::size_t Alignment(std::size_t size, std::size_t asked)
    {
        return size < kLargePage ? asked : std::max(asked, kLargePage);
    }

    void* do_allocate(std::size_t size, std::size_t alignment) override
    {
        void* block = std::pmr::new_delete_resource()->allocate(size, Alignment(size, alignment));
        if (size >= kLargePage)
            madvise(block, size, MADV_HUGEPAGE);
        return block;
    }

    void do_deallocate(void* block, std::size_t size, std::size_t alignment) override
    {
        std::pmr::new_delete_resource()->deallocate(block, size, Alignment(size, alignment));
    }

    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

// A mapping of `alignment` more holds an aligned block wherever it starts; the rest goes back.
void* MapAligned(std::size_t size, std::size_t alignment)
{
    void* mapped = mmap(nullptr, size + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t behind = start + size + alignment - (aligned + size); behind > 0)
        munmap(reinterpret_cast<void*>(aligned + size), behind);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

std::pmr::memory_resource* LargePageMemory()
{
    static LargePageResource resource;
    return &resource;
}

void* MapAlignedBlock(std::size_t size)
{
    return MapAligned(size, size);
}

void UnmapBlock(void* block, std::size_t size)
{
    munmap(block, size);
}

void PreferLargePages(void* block, std::size_t size)
{
    madvise(block, size, MADV_HUGEPAGE);
}

void* MapBlock(std::size_t size)
{
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return mapped;
}

// A block that reaches the size of a large page moves, by its page tables alone, to where large pages fit it.
void* ResizeMappedBlock(void* block, std::size_t oldSize, std::size_t newSize)
{
    const bool large = newSize > oldSize && newSize >= kLargePage;
    void* target = large ? MapAligned(newSize, kLargePage) : nullptr;
    void* moved = large ? mremap(block, oldSize, newSize, MREMAP_MAYMOVE | MREMAP_FIXED, target)
                        : mremap(block, oldSize, newSize, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        if (target)
            munmap(target, newSize);
        throw std::bad_alloc();
    }
    if (large)
        madvise(moved, newSize, MADV_HUGEPAGE);
    return moved;
}

void ForbidAccess([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
{
#ifdef __SANITIZE_ADDRESS__
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void AllowAccess([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
{
#ifdef __SANITIZE_ADDRESS__
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

std::size_t PhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize)
                                     : std::size_t{4} << 30;
}

} // namespace quorvan::sys
