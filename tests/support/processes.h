// Looking at other processes.
#pragma once

#include "tests/support/scratch.h"
#include "tests/support/waiting.h"

namespace quorvan::test {

// A process that has ended does not run, whether or not its parent has noticed.
inline bool ProcessRuns(int process)
{
    const std::string status = ReadFile("/proc/" + std::to_string(process) + "/stat");
    return !status.empty() && status.find(") Z ") == std::string::npos;
}

// Waits for a script to do `echo $$ > file`; 0 when it does not.
inline int AwaitProcessId(const std::filesystem::path& file)
{
    return WaitUntil([&] { return ReadFile(file).ends_with('\n'); }) ? std::stoi(ReadFile(file)) : 0;
}

inline std::ptrdiff_t OpenDescriptorCount()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

} // namespace quorvan::test
