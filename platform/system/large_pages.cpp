#include "platform/system/large_pages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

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

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

// A few threads for the process, which live as long as it does: on some machines a page's first use costs as much
// as a document takes to fill it, and several threads fill several blocks at once. Filling holds a lock that
// unmapping needs, so while they run they unmap as well. A system that cannot fill pages ahead leaves them to
// their first write.
class PageFiller {
public:
    static PageFiller& Get()
    {
        static PageFiller* const filler = new PageFiller;
        return *filler;
    }

    void Fill(void* block, std::size_t size)
    {
        const std::scoped_lock lock(FMutex);
        if (!FSupported)
            return;
        if (!std::exchange(FStarted, true)) {
            for (std::size_t worker = 0; worker < FFilling.size(); ++worker)
                std::thread([this, worker] { Work(FFilling[worker]); }).detach();
        }
        FBlocks.push_back({block, size});
        FWork.notify_one();
    }

    // By a worker, once nobody fills the block, as unmapping waits for those that fill others.
    void Unmap(void* block, std::size_t size)
    {
        {
            const std::scoped_lock lock(FMutex);
            if (FStarted) {
                std::erase_if(FBlocks, [block](const Block& waiting) { return waiting.start == block; });
                if (std::ranges::find(FFilling, block) != FFilling.end())
                    FUnmapWhenFilled.push_back({block, size});
                else
                    FUnmaps.push_back({block, size});
                FWork.notify_one();
                return;
            }
        }
        munmap(block, size);
    }

private:
    struct Block {
        void* start;
        std::size_t size;
    };

    PageFiller() = default;

    // `filling` is the worker's own entry of FFilling.
    [[noreturn]] void Work(void*& filling)
    {
        std::unique_lock lock(FMutex);
        for (;;) {
            FWork.wait(lock, [this] { return !FUnmaps.empty() || !FBlocks.empty(); });
            if (!FUnmaps.empty()) {
                const Block block = FUnmaps.front();
                FUnmaps.pop_front();
                lock.unlock();
                munmap(block.start, block.size);
                lock.lock();
                continue;
            }
            const Block block = FBlocks.front();
            FBlocks.pop_front();
            filling = block.start;
            lock.unlock();
            const bool filled = madvise(block.start, block.size, MADV_POPULATE_WRITE) == 0 || errno != EINVAL;
            lock.lock();
            FSupported = FSupported && filled;
            filling = nullptr;
            const auto unmap = std::ranges::find(FUnmapWhenFilled, block.start, &Block::start);
            if (unmap != FUnmapWhenFilled.end()) {
                FUnmapWhenFilled.erase(unmap);
                lock.unlock();
                munmap(block.start, block.size);
                lock.lock();
            }
        }
    }

    std::mutex FMutex;
    std::condition_variable FWork;
    std::deque<Block> FBlocks;
    std::deque<Block> FUnmaps;
    std::vector<Block> FUnmapWhenFilled;
    std::array<void*, 3> FFilling{}; // by each worker
    bool FSupported = true;
    bool FStarted = false;
};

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

void* MapAlignedBlocks(std::size_t count, std::size_t size)
{
    return MapAligned(count * size, size);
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

void FillPagesAhead(void* block, std::size_t size)
{
    PageFiller::Get().Fill(block, size);
}

void UnmapBlockFilledAhead(void* block, std::size_t size)
{
    PageFiller::Get().Unmap(block, size);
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
