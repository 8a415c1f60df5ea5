#pragma once

#include <utility>

namespace quorvan::sys {

// An open file of the host, which is closed with the object.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int handle) : FHandle(handle) {} // a failed call's -1 makes an empty one
    Descriptor(Descriptor&& other) noexcept : FHandle(other.Release()) {}
    ~Descriptor() { Close(); }

    Descriptor& operator=(Descriptor other) noexcept
    {
        std::swap(FHandle, other.FHandle);
        return *this;
    }

    explicit operator bool() const { return FHandle >= 0; }
    int Get() const { return FHandle; }
    int Release() { return std::exchange(FHandle, -1); }
    void Close();

private:
    int FHandle = -1;
};

} // namespace quorvan::sys
