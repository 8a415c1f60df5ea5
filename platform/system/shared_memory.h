// Memory that the user's processes share. Any thread may make any call at any time.
#pragma once

#include "platform/system/return_code.h"
#include "platform/system/shared_slot.h"

#include <cstddef>
#include <cstdint>

namespace quorvan::sys {

class SharedFile;

// Names a shared object to another process; never 0.
using Token = std::uint32_t;

class SharedMemory {
public:
    ~SharedMemory() { Free(); }

    // The memory is zeroed, and can be opened until its allocator frees it or dies.
    ReturnCode Allocate(std::size_t size);
    ReturnCode Open(Token address);
    ReturnCode Free();

    // 0 while there is no memory.
    Token Address() const;

    // Null when there is no memory, or too little. The pointer keeps the memory mapped, also beyond Free.
    template <class Layout>
    std::shared_ptr<Layout> As() const
    {
        return std::static_pointer_cast<Layout>(Bytes(sizeof(Layout)));
    }

private:
    std::shared_ptr<void> Bytes(std::size_t atLeast) const;

    SharedSlot<SharedFile> FFile;
};

} // namespace quorvan::sys
