// Directories by the host's own paths, and what their entries are as Quorvan shows them. Listing stands on opening
// and looking at files, never the other way round.
#pragma once

#include "platform/system/host_files.h"

#include <functional>

namespace quorvan::sys {

// Its `name` and `programName` are as shown, in code page 850.
struct HostEntry : FileEntry {
    std::string hostName;
};

Result<HostEntry> QueryHostFile(const std::string& path);

// Sorted by name. `wanted` is asked before any detail is looked up. More matches than `mostDetailed` get
// Detail::Names.
using NameFilter = std::function<bool(std::string_view name, std::string_view hostName)>;
Result<std::vector<HostEntry>> ListHostDirectory(const std::string& directory, const NameFilter& wanted,
                                                 Detail detail, std::size_t mostDetailed = SIZE_MAX);
void VisitHostDirectory(const std::string& directory, const NameFilter& wanted,
                        const std::function<void(const FileEntry&)>& visit);

void ForEachHostName(const std::string& directory, const std::function<void(std::string_view)>& visit);

} // namespace quorvan::sys
