// The ELF or PE headers of a program file, which tell how it is started.
#include "features/windows_header.h"
#include "fuzz/fuzzing.h"
#include "platform/system/host_files.h"

namespace quorvan::fuzz {
namespace {

constexpr std::size_t kExaminedByPeReader = 1000;

// In a block of their own, so that a read behind them is noticed.
std::optional<TWindowsExeType> WindowsTypeOf(std::string_view bytes)
{
    return ParseWindowsExeType(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

void FuzzProgramFile(Stage& /*stage*/, std::string_view input)
{
    const auto holds = [input](std::string_view text) { return input.find(text) != std::string_view::npos; };

    const std::optional<sys::ApplicationType> type = sys::ApplicationTypeOf(input);
    Require((type == sys::ApplicationType::Windows) == input.starts_with("MZ"), "MZ marks a Windows program");
    Require(type != sys::ApplicationType::Window || holds("lib"), "a window program names a library");
    Require(type != sys::ApplicationType::FullScreen || holds("lib"), "a full-screen program names a library");

    const std::optional<TWindowsExeType> windowsType = WindowsTypeOf(input);
    Require(!windowsType || holds("PE"), "a known Windows format has its signature");
    Require(windowsType == WindowsTypeOf(input.substr(0, kExaminedByPeReader)), "only the file's start counts");
}

} // namespace quorvan::fuzz
