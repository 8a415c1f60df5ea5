// What the program was started with, in code page 850 and with paths in drive form. Any thread may ask.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

// PATH reads as `C:\usr\bin;C:\usr\local\bin`. TMP and TEMP are in drive form, and TMP, when unset, is a private
// directory of the user's.
std::optional<std::string> GetEnvironment(std::string_view name);

// Without the program's own name. One that names an absolute host directory arrives in drive form.
std::vector<std::string> ProgramArguments();

std::string ProgramFile();      // the running executable, links resolved: `C:\opt\quorvan\quorvan.exe`
std::string ProgramDirectory(); // with a trailing "\"

// The same as the host spells them; the directory has no trailing "/".
std::string HostProgramFile();
std::string HostProgramDirectory();

// For tests: while it lives, the process passes for another program with other arguments, both in the host's form.
class ScopedProgram {
public:
    explicit ScopedProgram(std::string hostFile, std::vector<std::string> hostArguments = {});
    ~ScopedProgram();
    ScopedProgram(const ScopedProgram&) = delete;
    ScopedProgram& operator=(const ScopedProgram&) = delete;

private:
    std::vector<std::string> FPrevious;
};

} // namespace quorvan::sys
