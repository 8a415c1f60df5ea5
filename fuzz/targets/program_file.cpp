// The headers of a program file, which tell how it is started.
#include "fuzz/fuzzing.h"
#include "platform/system/host_files.h"

namespace quorvan::fuzz {

void FuzzProgramFile(Stage& /*stage*/, std::string_view input)
{
    const std::optional<sys::ApplicationType> type = sys::ApplicationTypeOf(input);
    Require((type == sys::ApplicationType::kWindows) == input.starts_with("MZ"), "MZ marks a Windows program");
    if (type == sys::ApplicationType::kWindow)
        Require(input.find("lib") != std::string_view::npos, "a window program names a library");
}

} // namespace quorvan::fuzz
