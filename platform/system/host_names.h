// The names of the host's files, which may hold any byte, and how they are shown and matched. Text is UTF-8 here.
#pragma once

#include "platform/system/full_text.h"

#include <string>
#include <string_view>

namespace quorvan::sys {

inline constexpr std::string_view kSeparators = "\\/";
inline constexpr std::string_view kWildcards = "*?";

// A program's name ends in one of these. A name without is tried with them in this order.
inline constexpr std::string_view kProgramExtensions[] = {".exe", ".com", ".cmd", ".bat"};
inline constexpr std::string_view kImpliedExtension = kProgramExtensions[0];

constexpr bool IsSeparator(char c)
{
    return kSeparators.find(c) != std::string_view::npos;
}

constexpr bool HasWildcard(std::string_view text)
{
    return text.find_first_of(kWildcards) != std::string_view::npos;
}

bool HasProgramExtension(std::string_view name);

// With a "■" for each character that code page 850 lacks or that a name must not hold.
std::string ShownName850(std::string_view hostName);
// As it is spelled, in UTF-8, where the code page takes it as ShownName850 does. What a name must not hold shows
// as "■", and so does a character whose look-alike holds such a thing, so that no quote or operator comes of it.
std::string ShownName(std::string_view hostName);
// As the text of a command line takes the name: each character that code page 850 lacks is a stand-in with its
// real character, and only what a name must not hold in ASCII shows as "■", so that it never becomes an operator.
FullText ShownFullName(std::string_view hostName);

// A path cut before its last name: `C:\dir\` and `name`, `C:` and `name`. Either may be empty.
struct PathParts {
    std::string_view directory;
    std::string_view name;
};
PathParts SplitPath(std::string_view path);

bool StartsWithDrive(std::string_view path);
std::string_view DriveOf(std::string_view path); // `C:`, or empty

// These take absolute host paths without ".", ".." or a trailing "/". The root is its own parent.
std::string HostChild(std::string_view directory, std::string_view name);
std::string HostParent(std::string_view path);
std::string_view HostName(std::string_view path);
bool IsWithin(std::string_view path, std::string_view directory);

} // namespace quorvan::sys
