// Finding the file that a place in a line of output speaks of. Paths come back without quotes.
#pragma once

#include "features/directory_memory.h"

#include <optional>

namespace quorvan {

// These look for names by the real characters of the stand-ins, so that of two names that show alike the one
// that was written is found, and the path that comes back keeps them.

// The full path of a name that was found in the output about `directory`. The name of a command stays as it is,
// unless the directory has such an entry.
sys::FullText ResolveNameToPath(const sys::FullText& name, const sys::FullText& directory,
                                const TDirectoryMemory& memory);

// The longest name around text[index] that exists; failing that, all between the nearest double blanks. Nothing
// where there is no text.
std::optional<sys::FullText> NameAtPosition(const sys::FullText& text, std::size_t index,
                                            const sys::FullText& directory, const TDirectoryMemory& memory);

// The directory that a line announces for the lines below it: the heading of a listing, or a line that ends in
// `promptPath` or a directory within.
std::optional<sys::FullText> AnnouncedDirectory(const sys::FullText& text, std::string_view promptPath);

} // namespace quorvan
