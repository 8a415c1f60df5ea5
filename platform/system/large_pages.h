// Memory for data that grows by megabytes at a time.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace quorvan::sys {

// Large blocks lie in large pages where the system has them, which spares most of the page faults of filling
// them. Any thread may use it.
std::pmr::memory_resource* LargePageMemory();

// A block of `size` bytes, a power of two, that starts at a multiple of its size, straight from the system, so
// that any address in it finds its start. Throws std::bad_alloc when there is none.
void* MapAlignedBlock(std::size_t size);
// `count` such blocks in a row, which may be unmapped one by one. Mapping takes a lock that every thread of the
// process needs to use a new page, so that many blocks at once keep it from them for less.
void* MapAlignedBlocks(std::size_t count, std::size_t size);
void UnmapBlock(void* block, std::size_t size);
// The system may back the block with large pages.
void PreferLargePages(void* block, std::size_t size);

// A block of whole pages straight from the system, whose pages are only taken as they are first written. Growing
// it moves no byte of it and touches none of its new pages; a large one lies in large pages where the system has
// them. Both throw std::bad_alloc when there is no room.
void* MapBlock(std::size_t size);
void* ResizeMappedBlock(void* block, std::size_t oldSize, std::size_t newSize);

// Under AddressSanitizer, a block that no one may read until it is handed out again; elsewhere nothing.
void ForbidAccess(void* block, std::size_t size);
void AllowAccess(void* block, std::size_t size);

// What the machine has, in bytes.
std::size_t PhysicalMemory();

// Other threads take the pages of a mapped block from the system ahead of their first use, so that the thread
// that writes them first spends nothing on it. The block may be used meanwhile: filling changes no byte of it.
void FillPagesAhead(void* block, std::size_t size);
// Unmaps such a block, or any block of MapAlignedBlock(s), soon, on another thread where such threads run, as
// unmapping waits for them. The block is not to be touched any more.
void UnmapBlockFilledAhead(void* block, std::size_t size);

} // namespace quorvan::sys
