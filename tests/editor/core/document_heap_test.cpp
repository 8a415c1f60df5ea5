// The memory of a document: a large one has the pages of its next slabs taken ahead by other threads, while it
// writes the blocks it has.
#include "editor/core/document_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorvan {
namespace {

TEST(DocumentHeap, ALargeDocumentKeepsEveryByteAndGivesBackAllThatItHeld)
{
    constexpr std::size_t kBlock = 64;
    constexpr std::size_t kBlocks = (std::size_t{48} << 20) / kBlock;
    const std::size_t before = TDocumentHeap::HeldBytes();
    {
        TDocumentHeap heap;
        std::vector<unsigned char*> blocks;
        for (std::size_t number = 0; number < kBlocks; ++number) {
            auto* block = static_cast<unsigned char*>(heap.GetOwnedMem(kBlock));
            std::memset(block, static_cast<int>(number % 251), kBlock);
            blocks.push_back(block);
        }
        EXPECT_GT(TDocumentHeap::HeldBytes() - before, kBlocks * kBlock);
        for (std::size_t number = 0; number < kBlocks; ++number) {
            const std::vector<unsigned char> expected(kBlock, static_cast<unsigned char>(number % 251));
            ASSERT_EQ(std::memcmp(blocks[number], expected.data(), kBlock), 0) << number;
        }
        for (unsigned char* block : blocks)
            heap.FreeOwnedMem(block);
    }
    EXPECT_EQ(TDocumentHeap::HeldBytes(), before);
}

} // namespace
} // namespace quorvan
