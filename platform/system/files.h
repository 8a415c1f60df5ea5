// Files and directories by the paths of drives.h. Contents are never converted. Any thread may call these.
#pragma once

#include "platform/system/descriptor.h"
#include "platform/system/full_text.h"
#include "platform/system/result.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

// Looking

// Symbolic links are followed.
struct FileEntry {
    std::string name;
    std::string realName; // as it is spelled, when that is more than ASCII; else empty
    bool isDirectory = false;
    bool isHidden = false;

    // These need Detail::All.
    std::string programName; // `git.exe` for the executable file `git`; else the name
    bool isReadOnly = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since 1970
};

// All costs a system call for each entry that matches.
enum class Detail { Names, All };

// The entries that match `C:\dir\*.txt`, hidden ones included, sorted, without "." and "..".
// Empty when the directory cannot be listed. More matches than `mostDetailed` get Detail::Names.
std::vector<FileEntry> ListDirectory(std::string_view pattern, Detail detail = Detail::Names,
                                     std::size_t mostDetailed = SIZE_MAX);
// The same for a directory whose path keeps the real characters of its stand-ins. The mask is plain.
std::vector<FileEntry> ListDirectory(const FullText& pattern, Detail detail = Detail::Names,
                                     std::size_t mostDetailed = SIZE_MAX);
// The same entries with Detail::Names, one by one and in no order, which is several times as fast for thousands.
void VisitDirectory(std::string_view pattern, const std::function<void(const FileEntry&)>& visit);

// "*" and "?", ignoring case. `name.*` also matches `name`.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

Result<FileEntry> QueryFile(std::string_view path);
bool FileExists(std::string_view path); // false for a directory
bool DirectoryExists(std::string_view path);
bool IsSameFile(std::string_view a, std::string_view b);
// By the real characters of the stand-ins, which tell apart names that show alike.
Result<FileEntry> QueryFile(const FullText& path);
bool FileExists(const FullText& path);
bool DirectoryExists(const FullText& path);
bool IsSameFile(const FullText& a, const FullText& b);

// The name of an entry with the real characters of its stand-ins, which reaches that entry alone.
FullText FullEntryName(const FileEntry& entry);

// Whether creating `path` would overwrite something. `NOTES.TXT` can be read as `notes.txt`, but does not replace
// it.
bool WouldOverwrite(std::string_view path);
bool WouldOverwrite(const FullText& path);

// Reading and writing

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

Result<std::string> ReadFile(std::string_view path, std::size_t limit = kWholeFile);
Result<std::string> ReadFile(const FullText& path, std::size_t limit = kWholeFile);

enum class WriteStep { Create = 1, Write = 2, Close = 3 };

struct WriteStatus : Status {
    WriteStep failedStep = WriteStep::Create;
};

// Creates or replaces the file. On failure the old file is as it was. Its permissions and its links are kept.
WriteStatus WriteFile(std::string_view path, std::string_view contents);
WriteStatus WriteFile(const FullText& path, std::string_view contents);

// For the user's eyes only. Fails with EEXIST when anything has the name, even a link.
WriteStatus CreateNewFile(std::string_view path, std::string_view contents);

Status AppendToFile(std::string_view path, std::string_view contents);

// Replaces `to` as WriteFile does. A new file gets the permissions of `from`.
Status CopyFile(std::string_view from, std::string_view to);
Status DeleteFile(std::string_view path);
Status CopyFile(const FullText& from, const FullText& to);
Status DeleteFile(const FullText& path);

// A log that is emptied when opened. Lines go out at once, as UTF-8, and those of several threads do not mix.
// A log that cannot be opened swallows its lines.
class LogFile {
public:
    explicit LogFile(std::string_view path);

    void WriteLine(std::string_view text) const;

private:
    Descriptor FFile;
};

// Programs. These take a true name or a program name: `git.exe` finds `git`.

bool ProgramExists(std::string_view path);

// The values are the flag words that logs show. A full-screen program draws on a terminal, and a text program
// writes lines that a pipe can take.
enum class ApplicationType { FullScreen = 1, Text = 2, Window = 3, Windows = 0x5000 };

// Fails for a file that cannot be read or is no program. The file is never run.
Result<ApplicationType> QueryApplicationType(std::string_view path);

// Whether the program, started with these arguments and a terminal, would show its screen there: not for
// --version, a batch mode, a subcommand that prints and ends, or an interpreter given a script.
bool AsksForScreen(std::string_view path, std::span<const std::string> arguments);

// Where in the words of a command the program stands that they run: past `sudo`, `env`, `nice` and the like, with
// their options and variables. 0 when the first word runs no other program.
std::size_t RunProgramAt(std::span<const std::string> words);

// Whether the program that the words run, past `sudo` and the like, asks for its password on its standard input
// rather than on the terminal: `su`, `passwd`.
bool AsksOnStandardInput(std::span<const std::string> words);

// Whether the words run `sudoedit` or `sudo -e`, which start the user's editor on copies of the files.
bool RunsSudoEdit(std::span<const std::string> words);

} // namespace quorvan::sys
