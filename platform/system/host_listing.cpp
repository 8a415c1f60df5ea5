#include "platform/system/host_files.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

constexpr mode_t kAnyExecute = S_IXUSR | S_IXGRP | S_IXOTH;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

template <class Visit>
Status ReadDirectory(const std::string& path, Visit visit)
{
    const auto close = [](DIR* directory) { closedir(directory); };
    const std::unique_ptr<DIR, decltype(close)> directory(opendir(path.c_str()), close);
    if (!directory)
        return Status::FromErrno();
    while (const dirent* entry = readdir(directory.get())) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            visit(dirfd(directory.get()), *entry);
    }
    return {};
}

HostEntry NamedEntry(std::string_view hostName, std::string shownName)
{
    HostEntry entry;
    entry.name = std::move(shownName);
    entry.hostName = hostName;
    entry.isHidden = hostName.starts_with('.');
    return entry;
}

bool IsWritable(int directory, const char* path, const struct stat& status)
{
    static const uid_t user = geteuid();
    if (status.st_uid == user)
        return status.st_mode & S_IWUSR;
    return (status.st_mode & kAnyWrite) && faccessat(directory, path, W_OK, AT_EACCESS) == 0;
}

Status AddDetails(HostEntry& entry, int directory, const char* path)
{
    entry.programName = entry.name;
    struct stat status {};
    if (fstatat(directory, path, &status, 0) < 0)
        return Status::FromErrno();
    entry.isDirectory = S_ISDIR(status.st_mode);
    entry.isReadOnly = !IsWritable(directory, path, status);
    entry.size = entry.isDirectory ? 0 : static_cast<std::uint64_t>(status.st_size);
    entry.modified = status.st_mtime;
    if (S_ISREG(status.st_mode) && (status.st_mode & kAnyExecute) && !HasProgramExtension(entry.name))
        entry.programName += kImpliedExtension;
    return {};
}

// Entries are large, so small keys are sorted in their place and each entry is moved once.
std::vector<HostEntry> Sorted(std::vector<HostEntry> entries)
{
    std::vector<std::string> folded;
    folded.reserve(entries.size());
    std::vector<std::pair<std::string_view, HostEntry*>> keys;
    keys.reserve(entries.size());
    for (HostEntry& entry : entries)
        keys.emplace_back(folded.emplace_back(LowerCase850(entry.name)), &entry);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second->hostName < b.second->hostName;
    });

    std::vector<HostEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [key, entry] : keys)
        sorted.push_back(std::move(*entry));
    return sorted;
}

std::optional<struct stat> StatusOf(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

} // namespace

bool HostEntryExists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

bool IsHostFile(const std::string& path)
{
    const auto status = StatusOf(path);
    return status && !S_ISDIR(status->st_mode);
}

bool IsHostLink(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool IsHostDirectory(const std::string& path)
{
    const auto status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

bool IsHostExecutable(const std::string& path)
{
    return IsHostFile(path) && access(path.c_str(), X_OK) == 0;
}

bool IsSameHostFile(const std::string& a, const std::string& b)
{
    const auto first = StatusOf(a);
    const auto second = StatusOf(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

Status CheckHostDirectory(const std::string& path)
{
    return Status::OfCall(access((path + "/.").c_str(), X_OK));
}

Result<std::string> RealHostPath(const std::string& path)
{
    char real[PATH_MAX];
    if (!realpath(path.c_str(), real))
        return Status::FromErrno();
    return std::string(real);
}

Result<HostEntry> QueryHostFile(const std::string& path)
{
    HostEntry entry = NamedEntry(HostName(path), ShownName850(HostName(path)));
    if (const Status status = AddDetails(entry, AT_FDCWD, path.c_str()); !status)
        return status;
    return entry;
}

Result<std::vector<HostEntry>> ListHostDirectory(const std::string& directory, const NameFilter& wanted,
                                                 Detail detail)
{
    std::vector<HostEntry> entries;
    const Status status = ReadDirectory(directory, [&](int handle, const dirent& found) {
        std::string shown = ShownName850(found.d_name);
        if (!wanted(shown, found.d_name))
            return;
        HostEntry& entry = entries.emplace_back(NamedEntry(found.d_name, std::move(shown)));
        entry.isDirectory = found.d_type == DT_DIR;
        if (detail == Detail::kAll || found.d_type == DT_LNK || found.d_type == DT_UNKNOWN)
            AddDetails(entry, handle, found.d_name);
    });
    if (!status)
        return status;
    return Sorted(std::move(entries));
}

void ForEachHostName(const std::string& directory, const std::function<void(std::string_view)>& visit)
{
    ReadDirectory(directory, [&](int, const dirent& found) { visit(found.d_name); });
}

} // namespace quorvan::sys
