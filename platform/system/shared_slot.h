#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace quorvan::sys {

// A pointer that one thread may replace while others still work with what it pointed to.
template <class T>
class SharedSlot {
public:
    std::shared_ptr<T> Get() const
    {
        const std::lock_guard lock(FMutex);
        return FValue;
    }

    std::shared_ptr<T> Exchange(std::shared_ptr<T> value)
    {
        const std::lock_guard lock(FMutex);
        return std::exchange(FValue, std::move(value));
    }

private:
    mutable std::mutex FMutex;
    std::shared_ptr<T> FValue;
};

} // namespace quorvan::sys
