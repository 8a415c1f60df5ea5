#include "features/directory_batch.h"

#include "platform/system/command_quoting.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr std::string_view kChangeDirectory = "cd ";

} // namespace

std::string FormatDirectoryBatch(const TDirectoryMemory& memory, std::string_view announcement)
{
    std::vector<std::string> lines = {"@echo off"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string directory = memory.Directory(letter);
        if (directory.empty() || directory == "\\")
            continue;
        const std::string drive = {letter, ':'};
        const std::string path = sys::QuoteWord(drive + directory);
        lines.push_back("echo " + std::string(announcement) + path);
        lines.push_back(drive);
        lines.push_back(std::string(kChangeDirectory) + path);
    }
    if (memory.CurrentDrive() != kNoDrive)
        lines.push_back({memory.CurrentDrive(), ':'});
    // The command processor also reads code page 850, but some of its names would pass for UTF-8.
    return sys::ToUtf8(sys::Join(lines, "\r\n") + "\r\n");
}

std::vector<std::string> DirectoriesOfBatch(std::string_view contents)
{
    std::vector<std::string> directories;
    for (const std::string& line : sys::SplitLines(sys::FromUtf8(contents))) {
        if (!line.starts_with(kChangeDirectory))
            continue;
        std::string path = sys::UnquoteWord(line.substr(kChangeDirectory.size()));
        if (sys::StartsWithDrive(path) && path[0] == sys::UpperCase(path[0]))
            directories.push_back(std::move(path));
    }
    return directories;
}

} // namespace quorvan
