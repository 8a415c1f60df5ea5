#include "platform/system/large_pages.h"

#include <algorithm>
#include <cstdint>
#include <new>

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

} // namespace

std::pmr::memory_resource* LargePageMemory()
{
    static LargePageResource resource;
    return &resource;
}

void* MapAlignedBlock(std::size_t size)
{
    // Twice the size holds an aligned block wherever the mapping starts; the rest goes back.
    void* mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + size - 1) & ~(size - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t behind = start + 2 * size - (aligned + size); behind > 0)
        munmap(reinterpret_cast<void*>(aligned + size), behind);
    return reinterpret_cast<void*>(aligned);
}

void UnmapBlock(void* block, std::size_t size)
{
    munmap(block, size);
}

void PreferLargePages(void* block, std::size_t size)
{
    madvise(block, size, MADV_HUGEPAGE);
}

std::size_t PhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize)
                                     : std::size_t{4} << 30;
}

} // namespace quorvan::sys
