// How a call on a pipe, a semaphore, shared memory, a program or a session went. Unlike a Status, which is the
// host's reason, this is one of the fixed numbers that logs and messages show.
#pragma once

#include "platform/system/result.h"

namespace quorvan::sys {

enum class ReturnCode {
    Ok = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    NotEnoughMemory = 8,
    GeneralFailure = 31,
    Interrupted = 95,
    BrokenPipe = 109,
    DiskFull = 112,
    TimedOut = 121,
    BadProgramFormat = 193,
    InvalidSignal = 209,
    PipeBusy = 231,
    PipeNotConnected = 233,
    NoSuchProcess = 303,
    NoSuchSession = 369,
    NoScreen = 436,
};

ReturnCode ReturnCodeOf(Status status);

constexpr bool Succeeded(ReturnCode code)
{
    return code == ReturnCode::Ok;
}

constexpr int Number(ReturnCode code)
{
    return static_cast<int>(code);
}

} // namespace quorvan::sys
