// What is done to a command before it is sent.
#pragma once

#include "features/directory_memory.h"

#include <optional>

namespace quorvan {

// The directory that `cd D:\x` or `cd D:x` gives to drive D, if it exists. No prompt will show that.
std::optional<std::string> DirectoryChangeOnDrive(std::string_view command, const TDirectoryMemory& directories);

// With "start ", "pe " or "pec " in front when its program cannot run within the shell's session; a full-screen
// program with more of its chain behind it gets "start /wait ". A remark takes the place of a command whose
// program cannot run at all.
std::string AddSessionPrefix(const std::string& command, const TDirectoryMemory& directories);

// The directory of a lone CD or CHDIR loses its trailing "\", and is quoted when it holds blanks.
std::string TidyChangeDirectory(const std::string& command, bool use4OS2);

} // namespace quorvan
