// The drives with their current directories, and the way from a path to the host's file and back. Text is UTF-8.
#pragma once

#include "platform/system/drives.h"
#include "platform/system/full_text.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

// Roots may lie within each other, so the drive does not follow from the host path.
struct Location {
    char drive = 0;
    std::string host; // absolute, within the drive's root, without "." or ".."
};

class DriveTable {
public:
    // As the environment and the process's current directory say now.
    DriveTable();

    std::string Letters() const;
    bool Has(char drive) const;

    // Drives are given as capitals, and must exist.
    const std::string& Root(char drive) const { return FDrives.at(drive).root; }
    Location Current(char drive) const { return {drive, FDrives.at(drive).directory}; }
    Location Current() const { return Current(FCurrentDrive); }
    void SetCurrentDrive(char drive) { FCurrentDrive = drive; }
    void SetCurrentDirectory(const Location& directory) { FDrives.at(directory.drive).directory = directory.host; }

    // Names that find no entry stay as they are. ".." takes back the name before it, also where that is a link,
    // and leads out of a drive's root into the drive around it.
    Result<Location> Resolve(std::string_view path, Access access) const;

    // As Resolve with Access::Read, but `git.exe` finds `git`. Fails unless there is such a file.
    Result<Location> ResolveProgram(std::string_view path) const;

    // On the drive with the longest matching root. A relative host path starts at the current directory.
    Location Locate(std::string_view hostPath) const;

    std::string Show(const Location& location) const;
    // In code page 850, each name as ShownFullName gives it.
    FullText ShowFull(const Location& location) const;

    // Between the host's `/usr/bin:/bin` and `C:\usr\bin`, where a directory that is reached twice is listed once.
    // HostSearchPath takes both forms, also mixed.
    std::string ShowSearchPath(std::string_view hostList) const;
    std::string HostSearchPath(std::string_view list) const;

private:
    struct Drive {
        std::string root;
        std::string directory;
    };

    void Add(char drive, const std::string& root);
    Result<Location> TakeStart(std::string_view& path) const;

    std::map<char, Drive> FDrives;
    char FCurrentDrive = 0;
};

} // namespace quorvan::sys
