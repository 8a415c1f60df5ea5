#include "platform/system/host_listing.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cstring>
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
            visit(*entry);
    }
    return {};
}

HostEntry NamedEntry(std::string_view hostName)
{
    HostEntry entry;
    entry.name = ShownName850(hostName);
    entry.hostName = hostName;
    if (!std::ranges::all_of(hostName, IsAscii))
        entry.realName = hostName;
    entry.isHidden = hostName.starts_with('.');
    return entry;
}

bool TypeNeedsAsking(unsigned char type)
{
    return type == DT_LNK || type == DT_UNKNOWN;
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

// The entries of a listing until their order is known. All their text lies in one buffer, because allocating and
// moving whole entries would take several times as long as reading the directory.
class FoundNames {
public:
    struct Name {
        std::uint32_t start; // of the name as shown, in small letters; the host's name follows it, with a NUL
        std::uint16_t length;
        unsigned char type;
    };

    void Add(const dirent& found, std::string_view shown)
    {
        FNames.push_back(
            {static_cast<std::uint32_t>(FText.size()), static_cast<std::uint16_t>(shown.size()), found.d_type});
        FText.append(LowerCase850(shown)).append(found.d_name) += '\0';
    }

    const char* HostName(const Name& name) const { return FText.data() + name.start + name.length; }

    const std::vector<Name>& Sorted()
    {
        std::ranges::sort(FNames, [this](const Name& a, const Name& b) {
            const int order = Key(a).compare(Key(b));
            return (order != 0 ? order : std::strcmp(HostName(a), HostName(b))) < 0;
        });
        return FNames;
    }

private:
    std::string_view Key(const Name& name) const { return {FText.data() + name.start, name.length}; }

    std::string FText;
    std::vector<Name> FNames;
};

} // namespace

Result<HostEntry> QueryHostFile(const std::string& path)
{
    HostEntry entry = NamedEntry(HostName(path));
    if (const Status status = AddDetails(entry, AT_FDCWD, path.c_str()); !status)
        return status;
    return entry;
}

Result<std::vector<HostEntry>> ListHostDirectory(const std::string& directory, const NameFilter& wanted,
                                                 Detail detail, std::size_t mostDetailed)
{
    FoundNames found;
    const Status status = ReadDirectory(directory, [&](const dirent& entry) {
        if (const std::string shown = ShownName850(entry.d_name); wanted(shown, entry.d_name))
            found.Add(entry, shown);
    });
    const Result<Descriptor> handle = status ? OpenHostFile(directory, O_PATH) : status;
    if (!handle)
        return handle.Error();

    const std::vector<FoundNames::Name>& names = found.Sorted();
    if (names.size() > mostDetailed)
        detail = Detail::Names;
    std::vector<HostEntry> entries;
    entries.reserve(names.size());
    for (const FoundNames::Name& name : names) {
        HostEntry& entry = entries.emplace_back(NamedEntry(found.HostName(name)));
        entry.isDirectory = name.type == DT_DIR;
        if (detail == Detail::All || TypeNeedsAsking(name.type))
            AddDetails(entry, handle->Get(), found.HostName(name));
    }
    return entries;
}

void VisitHostDirectory(const std::string& directory, const NameFilter& wanted,
                        const std::function<void(const FileEntry&)>& visit)
{
    ReadDirectory(directory, [&](const dirent& found) {
        FileEntry entry;
        entry.name = ShownName850(found.d_name);
        if (!wanted(entry.name, found.d_name))
            return;
        if (const std::string_view hostName = found.d_name; !std::ranges::all_of(hostName, IsAscii))
            entry.realName = hostName;
        entry.isHidden = entry.name.starts_with('.');
        entry.isDirectory = TypeNeedsAsking(found.d_type) ? IsHostDirectory(HostChild(directory, found.d_name))
                                                          : found.d_type == DT_DIR;
        visit(entry);
    });
}

void ForEachHostName(const std::string& directory, const std::function<void(std::string_view)>& visit)
{
    ReadDirectory(directory, [&](const dirent& found) { visit(found.d_name); });
}

} // namespace quorvan::sys
