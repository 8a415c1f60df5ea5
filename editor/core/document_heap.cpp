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
        return *FSingleBlocks.insert(operator new(size)).first;
    if (FreeBlock*& first = FreeList(size); first)
        return std::exchange(first, first->next);
    return FPool.allocate((size + kGrain - 1) / kGrain * kGrain, kGrain);
}

void TDocumentHeap::FreeDocMem(void* block, std::size_t size)
{
    if (IsPooled(size)) {
        FreeList(size) = new (block) FreeBlock{FreeList(size)};
    } else {
        FSingleBlocks.erase(block);
        operator delete(block);
    }
}

} // namespace quorvan
