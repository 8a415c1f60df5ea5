#include "platform/system/large_pages.h"

#include <algorithm>

#include <sys/mman.h>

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

} // namespace quorvan::sys
