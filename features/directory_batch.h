// The directory batch: commands that take a new session back to the directory of every drive.
#pragma once

#include "features/directory_memory.h"

#include <vector>

namespace quorvan {

// The contents of the file. `announcement` is echoed in front of each directory.
std::string FormatDirectoryBatch(const TDirectoryMemory& memory, std::string_view announcement);

// The directories that such a file enters, with their drives.
std::vector<std::string> DirectoriesOfBatch(std::string_view contents);

} // namespace quorvan
