// Which file the name of a command stands for.
#pragma once

#include "features/directory_memory.h"

#include <optional>

namespace quorvan {

bool IsInternalCommand(std::string_view name);

// The program at `path`, or at `path` with the first program extension under which there is one.
std::optional<std::string> FindWithExecutableExtension(const std::string& path);

// Looks where the command processor does: for a name without a directory along PATH, and then in the current
// directory. Built-in commands are not considered.
std::optional<std::string> LocateProgram(const std::string& name, const TDirectoryMemory& directories);

} // namespace quorvan
