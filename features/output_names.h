// Finding the file that a place in a line of output speaks of. Paths come back without quotes.
#pragma once

#include "features/directory_memory.h"

#include <optional>

namespace quorvan {

// The full path of a name that was found in the output about `directory`. The name of a command stays as it is,
// unless the directory has such an entry.
std::string ResolveNameToPath(std::string_view name, std::string_view directory, const TDirectoryMemory& memory);

// The longest name around text[index] that exists; failing that, all between the nearest double blanks. Nothing
// where there is no text.
std::optional<std::string> NameAtPosition(std::string_view text, std::size_t index, std::string_view directory,
                                          const TDirectoryMemory& memory);

// The directory that a line announces for the lines below it: the heading of a listing, or a line that ends in
// `promptPath` or a directory within.
std::optional<std::string> AnnouncedDirectory(std::string_view text, std::string_view promptPath);

} // namespace quorvan
