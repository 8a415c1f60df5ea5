/*
 * Translates between paths with drive letters and absolute host paths, over one map that holds a
 * root and a current directory for each drive. Resolve picks a start, matches one name after
 * another against the directory reached so far, and turns to Locate when the result has no drive
 * or has left its root. Show and ShowFull go back by cutting the root off the host path. The
 * constructor makes sure that some drive has the root "/", so that Locate has a drive for every
 * host path.
 */
#include "platform/system/drive_table.h"

#include "platform/system/host_files.h"
#include "platform/system/host_listing.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <set>
#include <unistd.h>

namespace quorvan::sys {

namespace {

constexpr char kRootDrive = 'C';
constexpr char kHomeDrive = 'H';

// An empty HOME counts as unset. When the user database gives nothing either, the result is empty,
// and Add then leaves the drive out.
std::string HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // The strings of `user` lie in this buffer, so the directory must be copied out before the
    // function returns.
    constexpr std::size_t kRecordSize = 4096;
    char record[kRecordSize];
    passwd user{};
    passwd* found = nullptr;
    getpwuid_r(getuid(), &user, record, sizeof record, &found);
    return found ? found->pw_dir : "";
}

// Walks from `directory` by the names of a host path, without asking the file system.
std::string Walk(std::string directory, std::string_view hostPath)
{
    for (const std::string& name : Split(hostPath, '/')) {
        if (name == "..")
            directory = HostParent(directory);
        else if (!name.empty() && name != ".")
            directory = HostChild(directory, name);
    }
    return directory;
}

// The path of the entry that `name` means. An exact match wins, then one that is shown alike, then
// one that differs only in case.
Result<std::string> FindEntry(const std::string& directory, const std::string& name, bool foldCase)
{
    std::string exact = HostChild(directory, name);
    if (HostEntryExists(exact) || !(foldCase || MayHoldLookAlike(name)))
        return exact;

    // What cannot be shown is meant literally: 日.txt must not find 本.txt because both show as ■.txt, nor a–b
    // find a—b because both show as a-b.
    const std::string wanted = ShownName850(name);
    if (ToUtf8(wanted) != name)
        return exact;

    const std::string folded = LowerCase850(wanted);
    std::vector<std::string> showingSo;
    std::vector<std::string> differingInCase;
    ForEachHostName(directory, [&](std::string_view candidate) {
        const std::string shown = ShownName850(candidate);
        if (shown == wanted)
            showingSo.emplace_back(candidate);
        else if (foldCase && shown.size() == folded.size() && LowerCase850(shown) == folded)
            differingInCase.emplace_back(candidate);
    });
    const std::vector<std::string>& candidates = showingSo.empty() ? differingInCase : showingSo;
    // With `README` and `readme` present, `Readme` fails rather than picking one of them.
    if (candidates.size() > 1)
        return Status(kErrorAmbiguousName);
    // Without a match the name stays as typed, so that a path to a new file can be resolved too.
    return candidates.empty() ? exact : HostChild(directory, candidates[0]);
}

// At ";", and at any ":" that is not a drive's.
std::vector<std::string_view> SplitSearchPath(std::string_view list)
{
    std::vector<std::string_view> elements;
    while (!list.empty()) {
        // The colon of `C:\bin` belongs to the drive, so `C:\bin:/usr/bin` gives `C:\bin` and
        // `/usr/bin`.
        const bool hasDrive = StartsWithDrive(list) && list.substr(2).starts_with('\\');
        const std::string_view element = list.substr(0, list.find_first_of(";:", hasDrive ? 2 : 0));
        if (!element.empty())
            elements.push_back(element);
        // The last element has no separator after it, and a prefix longer than the list must not
        // be removed.
        list.remove_prefix(std::min(element.size() + 1, list.size()));
    }
    return elements;
}

} // namespace

DriveTable::DriveTable()
{
    Add(kRootDrive, "/");
    Add(kHomeDrive, HomeDirectory());
    const char* added = std::getenv("QUORVAN_DRIVES");
    for (const std::string& entry : Split(added ? added : "", ';')) {
        // An entry such as `D=/data`. A later one replaces an earlier one with the same letter,
        // including C: and H:.
        if (entry.size() > 2 && IsLetter(entry[0]) && entry[1] == '=')
            Add(UpperCase(entry[0]), entry.substr(2));
    }

    // Every host path needs a drive, so when C: was given away, the last free letter stands in for it.
    if (std::ranges::none_of(FDrives, [](const auto& drive) { return drive.second.root == "/"; })) {
        char letter = 'Z';
        while (letter > 'A' && Has(letter))
            --letter;
        Add(letter, "/");
    }

    // Only now that the table is filled can Locate find a drive. The other drives start in their
    // roots.
    const Location start = Locate(RealHostPath(".").value_or("/"));
    SetCurrentDrive(start.drive);
    SetCurrentDirectory(start);
}

// Ignores a root that is not absolute. Links are resolved where possible, so that roots compare
// with real host paths; otherwise the root is only tidied by name.
void DriveTable::Add(char drive, const std::string& root)
{
    if (!root.starts_with('/'))
        return;
    const std::string real = RealHostPath(root).value_or(Walk("/", root));
    FDrives[drive] = {real, real};
}

std::string DriveTable::Letters() const
{
    std::string letters;
    for (const auto& [letter, drive] : FDrives)
        letters += letter;
    return letters;
}

bool DriveTable::Has(char drive) const
{
    return FDrives.contains(drive);
}

// With C: at `/` and H: at `/home/u`, `/home/u/src` is on H: and `/etc` on C:. Of two drives with
// the same root, the first letter wins.
Location DriveTable::Locate(std::string_view hostPath) const
{
    Location location{0, Walk(hostPath.starts_with('/') ? "/" : Current().host, hostPath)};
    std::size_t longest = 0;
    for (const auto& [letter, drive] : FDrives) {
        if (drive.root.size() > longest && IsWithin(location.host, drive.root)) {
            longest = drive.root.size();
            location.drive = letter;
        }
    }
    return location;
}

// Where the names of `path` are counted from. A host path starts on no drive.
Result<Location> DriveTable::TakeStart(std::string_view& path) const
{
    // Drive 0 makes Resolve leave the choice of a drive to Locate.
    if (path.starts_with('/'))
        return Location{0, "/"};
    char drive = FCurrentDrive;
    if (StartsWithDrive(path)) {
        drive = UpperCase(path[0]);
        path.remove_prefix(2);
    }
    if (!Has(drive))
        return Status(kErrorNoDrive);
    // `d:\x` counts from the root of D:, but `d:x` from its current directory. The prefix is
    // already gone from `path`.
    return !path.empty() && IsSeparator(path[0]) ? Location{drive, Root(drive)} : Current(drive);
}

Result<Location> DriveTable::Resolve(std::string_view path, Access access) const
{
    // Host calls would end the path at a NUL and reach another file.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return Status(ENOENT);
    Result<Location> location = TakeStart(path);
    if (!location)
        return location;

    // Without the trim, a trailing separator could leave an empty last name, and the file's own
    // name would not count as the last one below.
    const std::vector<std::string> names = Split(ReplaceAll(TrimRight(path, kSeparators), "\\", "/"), '/');
    for (const std::string& name : names) {
        if (name.empty() || name == "." || name == "..") {
            location->host = Walk(location->host, name);
            continue;
        }
        // Directories on the way are found in any case, but the last name only for reading, so
        // that writing `Readme` does not hit `README`. Addresses are compared because `a\a` holds
        // equal names.
        const bool foldCase = access == Access::Read || &name != &names.back();
        Result<std::string> entry = FindEntry(location->host, name, foldCase);
        if (!entry)
            return entry.Error();
        location->host = std::move(*entry);
    }
    const bool onItsDrive = location->drive && IsWithin(location->host, Root(location->drive));
    return onItsDrive ? *location : Locate(location->host);
}

Result<Location> DriveTable::ResolveProgram(std::string_view path) const
{
    Result<Location> named = Resolve(path, Access::Read);
    if (!named || IsHostFile(named->host))
        return named;
    if (!EndsWithIgnoringCase(path, kImpliedExtension))
        return Status(ENOENT);
    path.remove_suffix(kImpliedExtension.size());
    Result<Location> bare = Resolve(path, Access::Read);
    // The file without the extension must be executable, and must not end in another program
    // extension.
    if (bare && (!IsHostExecutable(bare->host) || HasProgramExtension(path)))
        return Status(ENOENT);
    return bare;
}

// The location must lie within its drive's root, whose length is cut off. Root `/` leaves `usr` of
// `/usr`, while `/home/u` leaves `/src` of `/home/u/src`; TrimLeft evens this out.
std::string DriveTable::Show(const Location& location) const
{
    std::string shown = {location.drive, ':'};
    const std::string_view below = std::string_view(location.host).substr(Root(location.drive).size());
    for (const std::string& name : Split(TrimLeft(below, "/"), '/'))
        shown += '\\' + ShownName(name);
    // A root needs its backslash, since `C:` alone means the current directory of that drive.
    return below.empty() ? shown + '\\' : shown;
}

FullText DriveTable::ShowFull(const Location& location) const
{
    FullText shown(std::string{location.drive, ':'});
    const std::string_view below = std::string_view(location.host).substr(Root(location.drive).size());
    for (const std::string& name : Split(TrimLeft(below, "/"), '/'))
        shown.Append(FullText("\\")).Append(ShownFullName(name));
    return below.empty() ? shown.Append(FullText("\\")) : shown;
}

std::string DriveTable::ShowSearchPath(std::string_view hostList) const
{
    std::vector<std::string> shown;
    std::set<std::string> reached;
    for (const std::string& directory : Split(hostList, ':')) {
        if (directory.empty())
            continue;
        // Relative directories pass unchanged and are not checked for repeats. For the others the
        // real path is the key, so a link and its target count as one, shown under the first
        // spelling.
        if (!directory.starts_with('/'))
            shown.push_back(directory);
        else if (reached.insert(RealHostPath(directory).value_or(directory)).second)
            shown.push_back(Show(Locate(directory)));
    }
    return Join(shown, ";");
}

std::string DriveTable::HostSearchPath(std::string_view list) const
{
    std::vector<std::string> directories;
    for (const std::string_view element : SplitSearchPath(list)) {
        const Result<Location> location = Resolve(element, Access::Read);
        const bool absolute = StartsWithDrive(element) || IsSeparator(element[0]);
        if (location)
            directories.push_back(absolute ? location->host : ReplaceAll(element, "\\", "/"));
    }
    return Join(directories, ":");
}

} // namespace quorvan::sys
