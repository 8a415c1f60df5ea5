#include "editor/core/document_heap.h"

#include <utility>

namespace quorvan {
namespace {

// AddressSanitizer sees a stale pointer to a line only when every block is an allocation of its own.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

} // namespace

TDocumentHeap::~TDocumentHeap()
{
    for (void* block : FSingleBlocks)
        operator delete(block);
}

bool TDocumentHeap::IsPooled(std::size_t size)
{
    return kPooling && size > 0 && size <= kSizeClasses * kGrain;
}

void* TDocumentHeap::GetDocMem(std::size_t size)
{
    if (!IsPooled(size))
        return GetSingle(size);
    if (FreeBlock*& first = FreeList(size); first)
        return std::exchange(first, first->next);
    return FPool.allocate((size + kGrain - 1) / kGrain * kGrain, kGrain);
}

void TDocumentHeap::FreeDocMem(void* block, std::size_t size)
{
    if (IsPooled(size))
        FreeList(size) = new (block) FreeBlock{FreeList(size)};
    else
        FreeSingle(block);
}

void* TDocumentHeap::GetSingle(std::size_t size)
{
    return *FSingleBlocks.insert(operator new(size)).first;
}

void TDocumentHeap::FreeSingle(void* block)
{
    FSingleBlocks.erase(block);
    operator delete(block);
}

void* TDocumentHeap::do_allocate(std::size_t size, std::size_t alignment)
{
    return alignment <= kGrain ? GetDocMem(size) : GetSingle(size);
}

void TDocumentHeap::do_deallocate(void* block, std::size_t size, std::size_t alignment)
{
    if (alignment <= kGrain)
        FreeDocMem(block, size);
    else
        FreeSingle(block);
}

} // namespace quorvan
