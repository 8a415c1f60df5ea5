/*
 * Finds the program file behind a command name. LocateProgram first asks the command index through
 * FindInIndex and, if that yields no file, resolves the name against the remembered directories;
 * both ways end in FindWithExecutableExtension, which looks at the disk. LocateProgram does not
 * ask IsInternalCommand, so a caller to whom built-in commands matter has to do that first.
 */
#include "features/programs.h"

#include "editor/orvforms.h"
#include "features/command_index.h"
#include "platform/system/host_names.h"

namespace quorvan {
namespace {

// A program that is spelled exactly so goes before one in an earlier directory that differs in case.
std::optional<std::string> FindInIndex(const std::string& name)
{
    TIndexSearch search;
    const IndexNode* best = nullptr;
    std::string directory;
    for (bool found = search.FindFirstMatch(name); found; found = search.FindNextMatch()) {
        const bool exact = CommandName(search.Command().name) == name;
        // The first program found stays the choice until an exact one turns up; built-in commands
        // are passed over.
        if (search.Node().Kind == ikInternalCommand || (best && !exact))
            continue;
        best = &search.Node();
        directory = search.Command().directory;
        if (exact)
            break;
    }
    if (!best)
        return std::nullopt;
    LogWriteln("Search Executable in Path List: " + name);
    LogWriteln("found in Path list: " + best->Name);
    // The index gives only the directory. The disk decides, and if no program is there
    // LocateProgram goes on with its second way.
    return FindWithExecutableExtension(WithSlash(directory) + name);
}

} // namespace

bool IsInternalCommand(std::string_view name)
{
    TIndexSearch search;
    return !sys::HasWildcard(name) && search.FindFirstMatch(name) && search.Node().Kind == ikInternalCommand;
}

std::optional<std::string> FindWithExecutableExtension(const std::string& path)
{
    if (const auto entry = sys::QueryFile(path); entry && IsExecutableEntry(*entry))
        return path;
    // A path that already has a program extension is not tried with a second one.
    if (sys::HasProgramExtension(path))
        return sys::ProgramExists(path) ? std::optional(path) : std::nullopt;
    for (const std::string_view extension : sys::kProgramExtensions) {
        if (std::string extended = path + std::string(extension); sys::FileExists(extended))
            return extended;
    }
    return std::nullopt;
}

std::optional<std::string> LocateProgram(const std::string& name, const TDirectoryMemory& directories)
{
    if (name.empty() || sys::HasWildcard(name))
        return std::nullopt;
    if (auto program = FindInIndex(name))
        return program;

    const std::string path = directories.FullPath(name);
    LogWriteln("Search Executable " + path + ".*");
    auto program = FindWithExecutableExtension(path);
    if (program) {
        LogWriteln("found " + std::string(sys::SplitPath(*program).name));
        LogWriteln("is an executable");
    }
    return program;
}

} // namespace quorvan
