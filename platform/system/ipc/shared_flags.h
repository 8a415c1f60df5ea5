#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>

namespace quorvan::sys {

// Up to eight flags that threads of several processes can wait for. Lies in shared memory, where zero bytes are
// its first state.
class SharedFlags {
public:
    using Flags = std::uint8_t;

    Flags Get() const { return static_cast<Flags>(FWord); }
    // Gives the flags as they were before.
    Flags Set(Flags flags);
    void Clear(Flags flags) { FWord &= ~std::uint32_t{flags}; }

    // Gives those of `wanted` that are set; none once `stop` is requested.
    Flags WaitForAny(Flags wanted, const std::stop_token& stop);

private:
    void WakeAll();

    // Above the flags lies a count of wakings, so that one between a waiter's look and its sleep is not missed.
    std::atomic<std::uint32_t> FWord;
};

} // namespace quorvan::sys
