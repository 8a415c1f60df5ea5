// A flag that the user's processes post, reset and wait for. Any thread may make any call at any time.
#pragma once

#include "platform/system/shared_memory.h"

#include <atomic>
#include <stop_token>

namespace quorvan::sys {

class EventSemaphore {
public:
    ~EventSemaphore() { Close(); }

    // A new semaphore is reset.
    ReturnCode Create();
    ReturnCode Open(Token handle);
    // When its creator closes a semaphore, every wait for it fails.
    ReturnCode Close();

    // 0 while none is open.
    Token Handle() const { return FMemory.Address(); }

    ReturnCode Post();
    ReturnCode Reset();
    // Returns while the semaphore is posted, and leaves it so. Interrupted once `stop` is requested.
    ReturnCode Wait(std::stop_token stop = {}) const;

private:
    SharedMemory FMemory;
    std::atomic<bool> FCreator = false;
};

} // namespace quorvan::sys
