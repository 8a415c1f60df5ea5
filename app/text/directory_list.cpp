/*
 * Joins the directories into one line of text, each shortened first if it is long, and stops at
 * the first that would exceed the limit, so shorter ones after it are dropped too.
 */
#include "app/text/directory_list.h"

namespace quorvan {
namespace {

constexpr std::size_t kLongestEntry = 30;
constexpr std::size_t kLongestList = 255;
constexpr std::size_t kDriveLength = 2;

std::string Shortened(std::string directory)
{
    const std::size_t last = directory.rfind('\\');
    // "C:\work\projects\quorvan\sources\app" has 36 characters and becomes "C:(...)\app". With its
    // only backslash at index 2, a directory has nothing to cut and stays long.
    if (directory.size() > kLongestEntry && last != std::string::npos && last > kDriveLength)
        directory.replace(kDriveLength, last - kDriveLength, "(...)");
    return directory;
}

} // namespace

std::string DirectoryList(const std::vector<std::string>& directories)
{
    std::string list;
    for (const std::string& directory : directories) {
        const std::string entry = Shortened(directory) + "  ";
        if (list.size() + entry.size() > kLongestList)
            break;
        list += entry;
    }
    return list;
}

} // namespace quorvan
