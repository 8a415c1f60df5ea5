/*
 * Turns the name in a command into a Program, and then the process into that program. FindProgram
 * tries the processor's own names, then PATH, then the name as a path; the last two go through
 * FindAt, first with exact case and then with case folded. A failed search gives an errno value,
 * from which ReportNoProgram makes the message and the command's status. EnterCurrentDirectory and
 * TellOutputWidth change the process itself, so they must come before Execute if the program is to
 * inherit their effect.
 */
#include "platform/cmd/programs.h"

#include "platform/cmd/console.h"
#include "platform/system/environment.h"
#include "platform/system/host_files.h"
#include "platform/system/host_names.h"
#include "platform/system/session/spawn.h"
#include "platform/system/text.h"
#include "platform/system/vio.h"

#include <algorithm>
#include <cstdlib>

namespace quorvan::cmd {

namespace {

constexpr std::string_view kProcessors[] = {"cmd.exe", "4os2.exe"};
constexpr const char* kScriptShell = "/bin/sh";

// The names under which a command's program may be stored, the likeliest first.
std::vector<std::string> Spellings(const std::string& name)
{
    // The name as typed stays first, because FindAt stops at the first spelling that fits.
    std::vector<std::string> spellings = {name};
    if (sys::EndsWithIgnoringCase(name, sys::kImpliedExtension))
        spellings.push_back(name.substr(0, name.size() - sys::kImpliedExtension.size()));
    if (!sys::HasProgramExtension(name)) {
        for (const std::string_view extension : sys::kProgramExtensions)
            spellings.push_back(name + std::string(extension));
    }
    return spellings;
}

// A batch file only has to be a file, while anything else needs permission to execute. A spelling
// that fails is passed over silently, so the caller has to work out the reason afterwards.
std::optional<Program> FindAt(const std::string& path, sys::Access access, const sys::DriveTable& drives)
{
    for (const std::string& spelling : Spellings(path)) {
        const sys::Result<sys::Location> location = drives.Resolve(spelling, access);
        if (!location)
            continue;
        const Program program{location->host, location->host};
        if (program.IsBatch() ? sys::IsHostFile(program.file) : sys::IsHostExecutable(program.file))
            return program;
    }
    return std::nullopt;
}

// Access::Write is the search that does not fold case, and it needs no listing.
constexpr sys::Access kExactThenFolded[] = {sys::Access::Write, sys::Access::Read};

// All spellings are tried with exact case before any is folded, so an exact match with an added
// extension beats a bare name that differs in case.
sys::Result<Program> FindByPath(const std::string& path, const sys::DriveTable& drives)
{
    for (const sys::Access access : kExactThenFolded) {
        if (const std::optional<Program> program = FindAt(path, access, drives))
            return *program;
    }
    // Nothing can be run, so the path as typed, without added extensions, decides the reason: a
    // directory, a file that may not be executed, or nothing there.
    const sys::Result<sys::Location> location = drives.Resolve(path, sys::Access::Read);
    if (!location)
        return location.Error();
    return sys::Status(sys::IsHostDirectory(location->host) ? EISDIR
                       : sys::IsHostFile(location->host)    ? EACCES
                                                            : ENOENT);
}

std::optional<Program> FindProcessor(const std::string& name)
{
    for (const std::string_view processor : kProcessors) {
        // Case does not matter, and neither does leaving out the implied extension. The file is
        // taken from this program's own directory, where IsProcessor expects it, and is not
        // checked for existence here.
        if (sys::EqualIgnoringCase(name, processor) ||
            sys::EqualIgnoringCase(name + std::string(sys::kImpliedExtension), processor)) {
            const std::string file = sys::HostChild(sys::HostProgramDirectory(), processor);
            return Program{file, file};
        }
    }
    return std::nullopt;
}

// Only the first 256 bytes are judged. A zero byte or a known application type rules the file out,
// and so does a failure to read it.
bool LooksLikeText(const std::string& file)
{
    constexpr std::size_t kSampleSize = 256;
    const sys::Result<std::string> start = sys::ReadHostFile(file, kSampleSize);
    return start && start->find('\0') == std::string::npos && !sys::ApplicationTypeOf(*start);
}

// Returns only on failure.
sys::Status Replace(const std::string& file, std::vector<std::string> first, const std::vector<std::string>& rest)
{
    // The argument list starts with what the program is told it is called. The array of pointers
    // is a temporary that lasts until execv returns, and after a successful call no code here runs
    // any more.
    first.insert(first.end(), rest.begin(), rest.end());
    return sys::Status::OfCall(execv(file.c_str(), sys::PointersTo(first).data()));
}

} // namespace

bool Program::IsBatch() const
{
    return sys::EndsWithIgnoringCase(file, ".cmd") || sys::EndsWithIgnoringCase(file, ".bat");
}

// Both the directory and the name must match, so a `cmd.exe` found elsewhere counts as an ordinary
// program.
bool Program::IsProcessor() const
{
    return sys::HostParent(file) == sys::HostProgramDirectory() &&
           std::ranges::any_of(kProcessors, [this](std::string_view processor) {
               return sys::EqualIgnoringCase(sys::HostName(file), processor);
           });
}

std::optional<Program> FindAlongPath(const std::string& name, const sys::DriveTable& drives)
{
    const char* path = std::getenv("PATH");
    // The whole of PATH is searched with exact case first, so an exact match in the last directory
    // beats a folded one in the first. An unset PATH is searched as an empty one.
    for (const sys::Access access : kExactThenFolded) {
        for (const std::string& directory : sys::Split(path ? path : "", ':')) {
            // Entries that mean the current directory are skipped here; FindProgram gets to it
            // only after the rest of PATH.
            if (directory.empty() || directory == ".")
                continue;
            // The program is told its bare name as it is stored on the disk, which may differ from
            // the typed one in case or extension.
            if (const std::optional<Program> program = FindAt(sys::HostChild(directory, name), access, drives))
                return Program{program->file, std::string(sys::HostName(program->file))};
        }
    }
    return std::nullopt;
}

sys::Result<Program> FindProgram(const std::string& name, const sys::DriveTable& drives)
{
    if (name.empty())
        return sys::Status(ENOENT);
    // A name with a directory part is never looked for along PATH, nor taken for the processor.
    if (sys::SplitPath(name).directory.empty()) {
        if (const std::optional<Program> processor = FindProcessor(name))
            return *processor;
        if (const std::optional<Program> program = FindAlongPath(name, drives))
            return *program;
    }
    return FindByPath(name, drives);
}

int ReportNoProgram(const std::string& name, sys::Status reason, const Streams& streams)
{
    // Only ENOENT gives 127. A directory or a file without permission gives 126 and the system's
    // own text.
    const bool unknown = reason.Code() == ENOENT;
    streams.Report(name, unknown ? "Command not found" : reason.Text());
    return unknown ? kNotFound : kCannotRun;
}

bool EnterCurrentDirectory(const sys::DriveTable& drives, const Streams& streams)
{
    const sys::Location directory = drives.Current();
    const sys::Status entered = sys::Status::OfCall(chdir(directory.host.c_str()));
    // chdir leaves PWD alone, so it is set here, and only after success, lest it name a directory
    // that the process is not in.
    if (entered)
        setenv("PWD", directory.host.c_str(), 1);
    else
        streams.Report(drives.Show(directory), "The current directory cannot be entered: " + entered.Text());
    return static_cast<bool>(entered);
}

void TellOutputWidth()
{
    const int columns = sys::Vio().OutputColumns();
    if (columns <= 0)
        return;
    const std::string width = std::to_string(columns);
    // The last argument, 0, keeps a value that is already set.
    for (const char* name : {"COLUMNS", "MANWIDTH"})
        setenv(name, width.c_str(), 0);
}

int Execute(const Program& program, const std::vector<std::string>& arguments)
{
    PointProgramToConsole(sys::HostName(program.file));
    sys::Status failure = Replace(program.file, {program.name}, arguments);
    // ENOEXEC means that the system knows no way to start the file, as with a script that lacks a
    // `#!` line. Such a script runs as `/bin/sh file arguments`; the test for text keeps foreign
    // binaries away from the shell.
    if (failure.Code() == ENOEXEC && LooksLikeText(program.file))
        failure = Replace(kScriptShell, {kScriptShell, program.file}, arguments);

    // The file itself has just been found.
    const std::string problem = failure.Code() == ENOENT ? "Its interpreter is missing" : failure.Text();
    // Default streams are handles 0 to 2, so the message goes to wherever the process's standard
    // error now leads.
    Streams().Report(sys::ShownName(sys::HostName(program.file)), problem);
    return kCannotRun;
}

} // namespace quorvan::cmd
