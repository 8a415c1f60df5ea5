// The current drive, and the current directory of every drive, as far as the window has come to know them.
#pragma once

#include "platform/system/full_text.h"

#include <array>
#include <string>
#include <string_view>

namespace quorvan {

inline constexpr char kNoDrive = '@';

std::string WithSlash(std::string_view directory); // with one trailing "\"

class TDirectoryMemory {
public:
    char CurrentDrive() const { return FCurrentDrive; }
    // Without the drive: `\src`, or `\` for the root. Empty while it is unknown.
    std::string Directory(char drive) const;
    std::string DirWithSlash(char drive) const; // `D:\src\`

    std::string CurrentDirWithSlash() const { return DirWithSlash(FCurrentDrive); }
    std::string CurrentDir() const; // `D:\src`, or `D:` for the root

    // Both take a path with its drive, and ignore any other.
    void NewDirectory(std::string_view path); // its drive becomes the current one
    void Remember(std::string_view path);

    // The full path, without "." and "..", that a name stands for in the current or the given directory.
    std::string FullPath(std::string_view name) const { return FullPath(name, CurrentDirWithSlash()); }
    std::string FullPath(std::string_view name, std::string_view directory) const;
    // The same by the real characters of the stand-ins, which the result keeps.
    sys::FullText FullPath(const sys::FullText& name, const sys::FullText& directory) const;

private:
    char FCurrentDrive = kNoDrive;
    std::array<std::string, 'Z' - 'A' + 1> FDirectories;
};

// False for a drive that is unknown or cannot be entered.
bool DriveAccessible(char letter);

} // namespace quorvan
