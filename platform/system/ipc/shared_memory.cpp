/*
 * Hands out shared memory under a random number: one process allocates it and passes on its
 * Address, and another opens it by that. The number in decimal is the name of the shared file.
 */
#include "platform/system/shared_memory.h"

#include "platform/system/ipc/shared_file.h"

#include <limits>
#include <random>

namespace quorvan::sys {

namespace {

// Random, so that a token from a session that has ended does not open the objects of the next.
Token NewToken()
{
    std::random_device source;
    // Zero is left out, as Address gives it when there is no memory.
    return std::uniform_int_distribution<Token>(1, std::numeric_limits<Token>::max())(source);
}

ReturnCode Keep(SharedSlot<SharedFile>& slot, const Result<SharedFile::Pointer>& file)
{
    slot.Exchange(file.value_or(nullptr));
    return ReturnCodeOf(file.Error());
}

} // namespace

ReturnCode SharedMemory::Allocate(std::size_t size)
{
    Free();
    ReturnCode code = ReturnCode::PipeBusy;
    // A number in use brings another draw; any other failure ends the loop.
    while (code == ReturnCode::PipeBusy)
        code = Keep(FFile, SharedFile::Create(std::to_string(NewToken()), size));
    return code;
}

ReturnCode SharedMemory::Open(Token address)
{
    Free();
    return Keep(FFile, SharedFile::Open(std::to_string(address)));
}

ReturnCode SharedMemory::Free()
{
    const auto file = FFile.Exchange(nullptr);
    if (!file)
        return ReturnCode::InvalidHandle;
    // Frees the name if this side allocated the memory, and does nothing if it opened it.
    file->Withdraw();
    return ReturnCode::Ok;
}

Token SharedMemory::Address() const
{
    const auto file = FFile.Get();
    return file ? static_cast<Token>(std::stoul(file->Name())) : 0;
}

std::shared_ptr<void> SharedMemory::Bytes(std::size_t atLeast) const
{
    const auto file = FFile.Get();
    if (!file || file->Size() < atLeast)
        return nullptr;
    // The pointer shares ownership of the file, so the bytes stay mapped after Free for as long as
    // somebody holds it.
    return {file, file->Bytes()};
}

} // namespace quorvan::sys
