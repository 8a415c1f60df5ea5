// How a call into the system ended. Both types are true when it succeeded.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

namespace quorvan::sys {

// Error numbers to which the layer gives a meaning of its own.
inline constexpr int kErrorNoDrive = ENODEV;
inline constexpr int kErrorAmbiguousName = ENOTUNIQ;
inline constexpr int kErrorSameFile = EALREADY;

class Status {
public:
    Status() = default;
    explicit Status(int code) : FCode(code) {}
    static Status FromErrno() { return Status(errno); }
    static Status OfCall(long returned) { return returned < 0 ? FromErrno() : Status(); }

    explicit operator bool() const { return FCode == 0; }
    int Code() const { return FCode; } // an errno value, or 0
    std::string Text() const;          // English

private:
    int FCode = 0;
};

// A value, or the reason why there is none.
template <class Value>
class Result : public std::optional<Value> {
public:
    Result(Value result) : std::optional<Value>(std::move(result)) {}
    Result(Status failure) : FError(failure) {}

    Status Error() const { return FError; }

private:
    Status FError;
};

} // namespace quorvan::sys
