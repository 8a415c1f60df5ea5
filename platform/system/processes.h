// Starting, signalling and awaiting programs. Names and arguments are code page 850, and no shell ever reads them.
#pragma once

#include "platform/system/full_text.h"
#include "platform/system/return_code.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

using ProcessId = int;

// Splits at blanks outside double quotes and drops the quotes. A backslash escapes nothing.
std::vector<std::string> SplitParameters(std::string_view parameters);

struct StartedProgram {
    ReturnCode code = ReturnCode::Ok;
    ProcessId process = 0;
};

// A child with this process's standard handles and environment. A bare name is one of the program directory.
StartedProgram StartProgram(std::string_view program, const std::vector<std::string>& arguments);

// A program in a session of its own, which holds nothing of this process and outlives it.
ReturnCode StartDetached(std::string_view program, const std::vector<std::string>& arguments);

// Starts this program anew with `arguments` (its own, from the name on), at the same addresses in every run,
// unless it already runs so. Returns only then, or when the system refuses. The toolkit orders some of its work by
// addresses, and a fuzzer needs the same input to take the same way.
void RunAtFixedAddresses(char** arguments);

inline constexpr std::string_view kDesktopOpener = "xdg-open";

// The opener's own exit codes
inline constexpr int kOpenerFoundNoProgram = 3;
inline constexpr int kOpenerFailed = 4;

// Hands a file or a folder to the desktop, which opens it as a double click would. FileNotFound means that there
// is no opener. The opener may go on running with the program that it starts; when it ends with one of its own
// failures, `failed` gets the exit code, on a thread of its own.
ReturnCode OpenDesktopObject(std::string_view name, std::function<void(int exitCode)> failed = {});
// By the real characters of its stand-ins.
ReturnCode OpenDesktopObject(const FullText& name, std::function<void(int exitCode)> failed = {});

inline constexpr unsigned kSignalInterrupt = 1;
inline constexpr unsigned kSignalBreak = 4;

// Any other signal than these two is refused.
ReturnCode SendSignal(ProcessId process, unsigned signal);

struct ProgramEnd {
    ReturnCode code = ReturnCode::Ok;
    int terminationSignal = 0; // 0 when it ended by itself
    int exitCode = 0;
};

// The child keeps its process id until ReleaseChild, so a signal sent meanwhile cannot hit a stranger.
ProgramEnd WaitChild(ProcessId process);
void ReleaseChild(ProcessId process);

} // namespace quorvan::sys
