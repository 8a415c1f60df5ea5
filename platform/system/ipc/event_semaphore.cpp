/*
 * Keeps two flags, posted and closed, in shared memory, so that threads of several processes can
 * wait for one event. A post stays set and lets later waiters through until Reset. The creator's
 * Close sets the closed flag before it gives the memory up, which ends the waits with
 * InvalidHandle.
 */
#include "platform/system/event_semaphore.h"

#include "platform/system/ipc/shared_flags.h"

namespace quorvan::sys {

namespace {

constexpr SharedFlags::Flags kPosted = 1;
constexpr SharedFlags::Flags kClosed = 2;

} // namespace

ReturnCode EventSemaphore::Create()
{
    Close();
    FCreator = true;
    return FMemory.Allocate(sizeof(SharedFlags));
}

ReturnCode EventSemaphore::Open(Token handle)
{
    Close();
    return FMemory.Open(handle);
}

ReturnCode EventSemaphore::Close()
{
    const auto flags = FMemory.As<SharedFlags>();
    // Someone who merely opened the semaphore closes it for himself alone; the others go on using
    // it.
    if (FCreator.exchange(false) && flags)
        flags->Set(kClosed);
    return FMemory.Free();
}

ReturnCode EventSemaphore::Post()
{
    const auto flags = FMemory.As<SharedFlags>();
    return flags && !(flags->Set(kPosted) & kClosed) ? ReturnCode::Ok : ReturnCode::InvalidHandle;
}

ReturnCode EventSemaphore::Reset()
{
    const auto flags = FMemory.As<SharedFlags>();
    if (!flags)
        return ReturnCode::InvalidHandle;
    flags->Clear(kPosted);
    return ReturnCode::Ok;
}

ReturnCode EventSemaphore::Wait(std::stop_token stop) const
{
    const auto flags = FMemory.As<SharedFlags>();
    if (!flags)
        return ReturnCode::InvalidHandle;
    const SharedFlags::Flags seen = flags->WaitForAny(kPosted | kClosed, stop);
    // Closed outranks posted: with both set, 3, the wait still fails.
    if (seen & kClosed)
        return ReturnCode::InvalidHandle;
    return seen ? ReturnCode::Ok : ReturnCode::Interrupted;
}

} // namespace quorvan::sys
