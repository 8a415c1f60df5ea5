/*
 * Tells 32-bit from 64-bit and graphical from console programs by a few fields near the start of
 * the file. ReadWindowsExeType fetches the bytes and ParseWindowsExeType judges them, so files and
 * bytes in memory pass the same tests. A field is read only after its offset has been checked
 * against the examined length.
 */
#include "features/windows_header.h"

#include "platform/system/files.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr std::size_t kExaminedBytes = 1000;
constexpr std::size_t kHeaderPointerOffset = 0x3C;

// From the start of the header
constexpr std::size_t kMachineOffset = 4;
// Serves both machine types: 4 bytes of signature, 20 of file header and 68 into the optional
// header make 92.
constexpr std::size_t kSubsystemOffset = 0x5C;

constexpr unsigned kSignature = 'P' | 'E' << 8;
constexpr unsigned kMachine32Bit = 0x014C;
constexpr unsigned kMachine64Bit = 0x8664;
constexpr unsigned kSubsystemGraphical = 2;
constexpr unsigned kSubsystemConsole = 3;

unsigned WordAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return bytes[offset] | bytes[offset + 1] << 8;
}

} // namespace

std::optional<TWindowsExeType> ParseWindowsExeType(std::span<const std::uint8_t> fileStart)
{
    const std::size_t size = std::min(fileStart.size(), kExaminedBytes);
    if (kHeaderPointerOffset + 1 >= size)
        return std::nullopt;
    const std::size_t header = WordAt(fileStart, kHeaderPointerOffset);
    // The subsystem is the furthest field read, so this test covers the reads below too. With 1000
    // bytes the header can start at 907 at the latest.
    if (header + kSubsystemOffset >= size || WordAt(fileStart, header) != kSignature)
        return std::nullopt;

    const unsigned machine = WordAt(fileStart, header + kMachineOffset);
    const unsigned subsystem = fileStart[header + kSubsystemOffset];
    if (machine != kMachine32Bit && machine != kMachine64Bit)
        return std::nullopt;
    if (subsystem != kSubsystemGraphical && subsystem != kSubsystemConsole)
        return std::nullopt;
    return TWindowsExeType{.is64Bit = machine == kMachine64Bit, .isConsole = subsystem == kSubsystemConsole};
}

std::optional<TWindowsExeType> ReadWindowsExeType(std::string_view path)
{
    const std::string start = sys::ReadFile(path, kExaminedBytes).value_or("");
    return ParseWindowsExeType({reinterpret_cast<const std::uint8_t*>(start.data()), start.size()});
}

} // namespace quorvan
