/*
 * Translates between paths in drive form and the host's own: text goes to UTF-8, a DriveTable
 * resolves or locates it, and what the table shows goes back to the code page. The FullText
 * overloads take ShowFull instead, so that the real characters come back too. Joining paths and
 * taking names off them consult no table.
 */
#include "platform/system/drives.h"

#include "platform/system/drive_table.h"
#include "platform/system/host_files.h"
#include "platform/system/text.h"

// Each call makes a table of its own. That takes microseconds, and leaves nothing for threads to share.

namespace quorvan::sys {

std::string DriveLetters()
{
    return DriveTable().Letters();
}

std::string CurrentDirectory()
{
    const DriveTable drives;
    return FromUtf8(drives.Show(drives.Current()));
}

Result<std::string> CurrentDirectory(char drive)
{
    const DriveTable drives;
    if (!drives.Has(UpperCase(drive)))
        return Status(kErrorNoDrive);
    const Location directory = drives.Current(UpperCase(drive));
    // A known drive can still have a current directory that cannot be entered, and the caller then
    // gets that error.
    if (const Status entering = CheckHostDirectory(directory.host); !entering)
        return entering;
    return FromUtf8(drives.Show(directory));
}

std::string FullPath(std::string_view path)
{
    const DriveTable drives;
    // An empty path stands for the current directory. One that does not resolve comes back
    // unchanged, so the result alone does not tell of the failure.
    const Result<Location> location = drives.Resolve(path.empty() ? "." : ToUtf8(path), Access::Write);
    return location ? FromUtf8(drives.Show(*location)) : std::string(path);
}

namespace {

std::size_t NameStart(std::string_view path)
{
    // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the whole text
    // is the name. In `C:a.txt` the colon at 1 gives 2.
    return path.find_last_of("\\/:") + 1;
}

} // namespace

std::string JoinPath(std::string_view directory, std::string_view name)
{
    // A root already ends in "\": `C:\` and `a` give `C:\a`, not `C:\\a`.
    return std::string(directory).append(directory.ends_with('\\') ? "" : "\\").append(name);
}

std::string NameWithExtension(std::string_view path)
{
    return std::string(path.substr(NameStart(path)));
}

Result<std::string> ToHostPath(std::string_view path, Access access)
{
    const Result<Location> location = DriveTable().Resolve(ToUtf8(path), access);
    if (!location)
        return location.Error();
    return location->host;
}

std::string FromHostPath(std::string_view hostPath)
{
    const DriveTable drives;
    return FromUtf8(drives.Show(drives.Locate(hostPath)));
}

Result<std::string> ToHostPath(const FullText& path, Access access)
{
    const Result<Location> location = DriveTable().Resolve(ToUtf8(path), access);
    if (!location)
        return location.Error();
    return location->host;
}

FullText FromHostFullPath(std::string_view hostPath)
{
    const DriveTable drives;
    return drives.ShowFull(drives.Locate(hostPath));
}

FullText FullPath(const FullText& path)
{
    const DriveTable drives;
    const Result<Location> location =
        drives.Resolve(ToUtf8(path.text.empty() ? FullText(".") : path), Access::Write);
    return location ? drives.ShowFull(*location) : path;
}

FullText JoinPath(const FullText& directory, const FullText& name)
{
    return FullText(directory).Append(FullText(directory.text.ends_with('\\') ? "" : "\\")).Append(name);
}

FullText NameWithExtension(const FullText& path)
{
    return path.Substr(NameStart(path.text));
}

} // namespace quorvan::sys
