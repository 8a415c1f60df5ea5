// Waiting for what another thread or process does.
#pragma once

#include <chrono>
#include <thread>

namespace quorvan::test {

// Long enough for a busy machine under a sanitizer. Only a failing test waits it out.
inline constexpr std::chrono::seconds kPatience{30};

// Asks `condition` until it holds; false when it still does not at the deadline.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition condition, std::chrono::milliseconds patience = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace quorvan::test
