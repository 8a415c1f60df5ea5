// Drives and paths as Quorvan sees them: `H:\src\app`, in code page 850. Any thread may call these.
#pragma once

#include "platform/system/full_text.h"
#include "platform/system/result.h"

#include <string>
#include <string_view>

namespace quorvan::sys {

// What a name is wanted for. Only Read lets its last part differ in case from the entry that it finds.
enum class Access { Read, Write };

std::string DriveLetters(); // ascending

// Paths come back without a trailing "\", except for a root: "C:\".
std::string CurrentDirectory();
Result<std::string> CurrentDirectory(char drive); // fails for a drive that is unknown or cannot be entered

// With drive and directory, "\" as separator, and without "." and "..". The file need not exist.
std::string FullPath(std::string_view path);

// These two work on the text alone.
std::string JoinPath(std::string_view directory, std::string_view name);
std::string NameWithExtension(std::string_view path); // what follows the drive and the directory

// The crossings between paths and the host's own. ToHostPath gives an absolute path, which need not exist; it
// fails for an unknown drive and for a name that fits two entries.
Result<std::string> ToHostPath(std::string_view path, Access access = Access::Read);
std::string FromHostPath(std::string_view hostPath);

// The same for a path that keeps the real characters of its stand-ins: it reaches the one entry of that spelling,
// also where others show alike, and a path that comes back keeps what each name really holds.
Result<std::string> ToHostPath(const FullText& path, Access access = Access::Read);
FullText FromHostFullPath(std::string_view hostPath);
FullText FullPath(const FullText& path); // as FullPath above
FullText JoinPath(const FullText& directory, const FullText& name);
FullText NameWithExtension(const FullText& path);

} // namespace quorvan::sys
