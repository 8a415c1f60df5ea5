#include "features/directory_memory.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr std::size_t kDriveLength = 2;

bool HasDriveAndDirectory(std::string_view path)
{
    return sys::StartsWithDrive(path) && path.size() > kDriveLength;
}

} // namespace

std::string WithSlash(std::string_view directory)
{
    return std::string(directory).append(directory.ends_with('\\') ? "" : "\\");
}

std::string TDirectoryMemory::Directory(char drive) const
{
    return sys::IsLetter(drive) ? FDirectories[sys::UpperCase(drive) - 'A'] : std::string();
}

std::string TDirectoryMemory::DirWithSlash(char drive) const
{
    return WithSlash(std::string{sys::UpperCase(drive), ':'} + Directory(drive));
}

std::string TDirectoryMemory::CurrentDir() const
{
    std::string directory = CurrentDirWithSlash();
    directory.pop_back();
    return directory;
}

void TDirectoryMemory::NewDirectory(std::string_view path)
{
    Remember(path);
    if (HasDriveAndDirectory(path))
        FCurrentDrive = sys::UpperCase(path[0]);
}

void TDirectoryMemory::Remember(std::string_view path)
{
    if (HasDriveAndDirectory(path))
        FDirectories[sys::UpperCase(path[0]) - 'A'] = path.substr(kDriveLength);
}

std::string TDirectoryMemory::FullPath(std::string_view name, std::string_view directory) const
{
    std::string start;
    if (name.starts_with('\\')) {
        start = directory.substr(0, kDriveLength);
    } else if (!sys::StartsWithDrive(name)) {
        start = name.starts_with('/') ? "" : WithSlash(directory);
    } else if (name.size() == kDriveLength || !sys::IsSeparator(name[kDriveLength])) {
        start = DirWithSlash(name[0]);
        name.remove_prefix(kDriveLength);
    }
    return sys::FullPath(start.append(name));
}

sys::FullText TDirectoryMemory::FullPath(const sys::FullText& name, const sys::FullText& directory) const
{
    const std::string_view text = name.text;
    sys::FullText start;
    std::size_t taken = 0;
    if (text.starts_with('\\')) {
        start = directory.Substr(0, kDriveLength);
    } else if (!sys::StartsWithDrive(text)) {
        if (!text.starts_with('/'))
            start = directory.text.ends_with('\\') ? directory : directory + sys::FullText("\\");
    } else if (text.size() == kDriveLength || !sys::IsSeparator(text[kDriveLength])) {
        start = sys::FullText(DirWithSlash(text[0]));
        taken = kDriveLength;
    }
    return sys::FullPath(start.Append(name.Substr(taken)));
}

bool DriveAccessible(char letter)
{
    return sys::CurrentDirectory(letter).has_value();
}

} // namespace quorvan
