/*
 * Carries out file operations on paths in drive form: ToHostPath, or DriveTable for programs,
 * finds the host path, and the host calls do the work. The plain and the FullText overloads mostly
 * meet in helpers that take the converted path as a Result, so a failed conversion comes out as
 * the error of the operation itself. Looking and reading convert with Access::Read; creating,
 * replacing and deleting use Access::Write, so that a file whose name differs only in case is not
 * the one changed.
 */
#include "platform/system/files.h"

#include "platform/system/drive_table.h"
#include "platform/system/host_files.h"
#include "platform/system/host_listing.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

// Creates a missing file. `flags` decides what happens to the contents of one that exists.
Result<Descriptor> OpenToWrite(std::string_view path, int flags)
{
    const Result<std::string> host = ToHostPath(path, Access::Write);
    return host ? OpenHostFile(*host, O_WRONLY | O_CREAT | flags) : host.Error();
}

// A path that cannot be converted counts as a plain no; the reason is lost here.
template <class Path>
bool Holds(const Path& path, Access access, bool (*test)(const std::string&))
{
    const Result<std::string> host = ToHostPath(path, access);
    return host && test(*host);
}

NameFilter NamesMatching(std::string_view pattern)
{
    // The filter keeps a view, not a copy, so the text of the pattern must outlive it.
    return [pattern](std::string_view name, std::string_view) { return MatchesWildcard(pattern, name); };
}

} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    constexpr std::string_view kAnyExtension = ".*";
    // `notes.*` does not match `notes` as a whole, since the dot is missing, but `notes` without
    // the ending does. In the same way `*.*` becomes `*` and takes names without a dot.
    return MatchesPattern(pattern, name) ||
           (pattern.ends_with(kAnyExtension) &&
            MatchesPattern(pattern.substr(0, pattern.size() - kAnyExtension.size()), name));
}

namespace {

std::vector<FileEntry> ListByHostPath(const Result<std::string>& directory, std::string_view mask, Detail detail,
                                      std::size_t mostDetailed)
{
    // An unknown drive and an unreadable directory look the same to the caller as one with no
    // match.
    if (!directory)
        return {};
    auto entries = ListHostDirectory(*directory, NamesMatching(mask), detail, mostDetailed);
    if (!entries)
        return {};
    return {std::make_move_iterator(entries->begin()), std::make_move_iterator(entries->end())};
}

} // namespace

std::vector<FileEntry> ListDirectory(std::string_view pattern, Detail detail, std::size_t mostDetailed)
{
    // `C:\dir\*.txt` gives the directory to convert and the mask `*.txt`. A pattern without a
    // directory searches the current one.
    const PathParts parts = SplitPath(pattern);
    return ListByHostPath(ToHostPath(parts.directory.empty() ? "." : parts.directory), parts.name, detail,
                          mostDetailed);
}

std::vector<FileEntry> ListDirectory(const FullText& pattern, Detail detail, std::size_t mostDetailed)
{
    const PathParts parts = SplitPath(pattern.text);
    const FullText directory = pattern.Substr(0, parts.directory.size());
    return ListByHostPath(ToHostPath(directory.text.empty() ? FullText(".") : directory), parts.name, detail,
                          mostDetailed);
}

void VisitDirectory(std::string_view pattern, const std::function<void(const FileEntry&)>& visit)
{
    const PathParts parts = SplitPath(pattern);
    if (const Result<std::string> directory = ToHostPath(parts.directory.empty() ? "." : parts.directory))
        VisitHostDirectory(*directory, NamesMatching(parts.name), visit);
}

namespace {

Result<FileEntry> QueryByHostPath(const Result<std::string>& host)
{
    // A failed conversion becomes the error of `entry`, so one check below covers both steps.
    const Result<HostEntry> entry = host ? QueryHostFile(*host) : host.Error();
    if (!entry)
        return entry.Error();
    return FileEntry(*entry);
}

} // namespace

Result<FileEntry> QueryFile(std::string_view path)
{
    return QueryByHostPath(ToHostPath(path));
}

Result<FileEntry> QueryFile(const FullText& path)
{
    return QueryByHostPath(ToHostPath(path));
}

bool FileExists(std::string_view path)
{
    return Holds(path, Access::Read, IsHostFile);
}

bool FileExists(const FullText& path)
{
    return Holds(path, Access::Read, IsHostFile);
}

bool DirectoryExists(std::string_view path)
{
    return Holds(path, Access::Read, IsHostDirectory);
}

bool DirectoryExists(const FullText& path)
{
    return Holds(path, Access::Read, IsHostDirectory);
}

bool WouldOverwrite(std::string_view path)
{
    // Write access matters here: with Read, `NOTES.TXT` would find `notes.txt` and report a file
    // that creating it leaves alone.
    return Holds(path, Access::Write, HostEntryExists);
}

bool WouldOverwrite(const FullText& path)
{
    return Holds(path, Access::Write, HostEntryExists);
}

FullText FullEntryName(const FileEntry& entry)
{
    // An empty realName means that the name is plain ASCII and is already the true spelling.
    return entry.realName.empty() ? FullText(entry.name) : ShownFullName(entry.realName);
}

bool IsSameFile(std::string_view a, std::string_view b)
{
    return IsSameHostFile(ToHostPath(a).value_or(""), ToHostPath(b).value_or(""));
}

bool IsSameFile(const FullText& a, const FullText& b)
{
    return IsSameHostFile(ToHostPath(a).value_or(""), ToHostPath(b).value_or(""));
}

namespace {

Result<std::string> ReadByHostPath(const Result<std::string>& host, std::size_t limit)
{
    return host ? ReadHostFile(*host, limit) : host.Error();
}

WriteStatus WriteByHostPath(const Result<std::string>& host, std::string_view contents)
{
    // A path that cannot be converted leaves failedStep at its default, so it is reported as a
    // failure to create.
    return host ? WriteHostFile(*host, contents) : WriteStatus{host.Error()};
}

Status CopyByHostPaths(const Result<std::string>& source, const Result<std::string>& target)
{
    // When both paths fail, the error of the source is the one returned.
    if (!source)
        return source.Error();
    return target ? CopyHostFile(*source, *target) : target.Error();
}

Status DeleteByHostPath(const Result<std::string>& host)
{
    // unlink removes a symbolic link itself, not the file that it leads to.
    return host ? Status::OfCall(unlink(host->c_str())) : host.Error();
}

} // namespace

Result<std::string> ReadFile(std::string_view path, std::size_t limit)
{
    return ReadByHostPath(ToHostPath(path), limit);
}

Result<std::string> ReadFile(const FullText& path, std::size_t limit)
{
    return ReadByHostPath(ToHostPath(path), limit);
}

WriteStatus WriteFile(std::string_view path, std::string_view contents)
{
    return WriteByHostPath(ToHostPath(path, Access::Write), contents);
}

WriteStatus WriteFile(const FullText& path, std::string_view contents)
{
    return WriteByHostPath(ToHostPath(path, Access::Write), contents);
}

WriteStatus CreateNewFile(std::string_view path, std::string_view contents)
{
    const Result<std::string> host = ToHostPath(path, Access::Write);
    if (!host)
        return {host.Error()};
    // O_EXCL makes the test for an existing name and the creation one step, so no other process
    // can come between, and a link is refused even if it leads nowhere. The mode is given at
    // creation, so at no moment can other users open the file.
    const Descriptor file(open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file)
        return {Status::FromErrno()};
    const Status written = WriteAll(file.Get(), contents);
    // Without this a half-written file would stay, and a second try would fail with EEXIST.
    // `written` already holds the error, so the outcome of unlink does not replace it.
    if (!written)
        unlink(host->c_str());
    return {written, WriteStep::Write};
}

Status AppendToFile(std::string_view path, std::string_view contents)
{
    // With O_APPEND each write goes to the end as it is at that moment, also when another process
    // has added to the file since it was opened.
    const Result<Descriptor> file = OpenToWrite(path, O_APPEND);
    return file ? WriteAll(file->Get(), contents) : file.Error();
}

Status CopyFile(std::string_view from, std::string_view to)
{
    return CopyByHostPaths(ToHostPath(from), ToHostPath(to, Access::Write));
}

Status CopyFile(const FullText& from, const FullText& to)
{
    return CopyByHostPaths(ToHostPath(from), ToHostPath(to, Access::Write));
}

Status DeleteFile(std::string_view path)
{
    return DeleteByHostPath(ToHostPath(path, Access::Write));
}

Status DeleteFile(const FullText& path)
{
    return DeleteByHostPath(ToHostPath(path, Access::Write));
}

LogFile::LogFile(std::string_view path)
{
    // O_TRUNC empties the log once; O_APPEND then governs every write. If opening fails, FFile
    // stays empty, which WriteLine checks.
    if (Result<Descriptor> file = OpenToWrite(path, O_TRUNC | O_APPEND))
        FFile = std::move(*file);
}

void LogFile::WriteLine(std::string_view text) const
{
    // One write to a file opened for appending is never mixed with another.
    if (FFile)
        WriteAll(FFile.Get(), ToUtf8(text) + '\n');
}

bool ProgramExists(std::string_view path)
{
    return DriveTable().ResolveProgram(ToUtf8(path)).has_value();
}

Result<ApplicationType> QueryApplicationType(std::string_view path)
{
    const Result<Location> program = DriveTable().ResolveProgram(ToUtf8(path));
    return program ? HostApplicationType(program->host) : program.Error();
}

bool AsksForScreen(std::string_view path, std::span<const std::string> arguments)
{
    const Result<Location> program = DriveTable().ResolveProgram(ToUtf8(path));
    // A program that is not found counts as asking for the screen. The order also keeps `program`
    // from being read when it holds an error.
    return !program || AsksForHostScreen(program->host, arguments);
}

} // namespace quorvan::sys
