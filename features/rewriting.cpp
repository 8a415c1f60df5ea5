#include "features/rewriting.h"

#include "editor/genedla.h"
#include "features/command_line.h"
#include "features/programs.h"
#include "features/windows_header.h"
#include "platform/system/command_quoting.h"
#include "platform/system/files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <span>

namespace quorvan {
namespace {

enum class TOwnSession { NotNeeded, ForWindow, ForWindows };

// A full-screen program needs its own only when its screen would be seen: it is alone in the command, its
// terminal streams are its own, and the arguments ask for a screen.
TOwnSession NeedsOwnSession(const std::string& path, std::span<const std::string> arguments, bool alone)
{
    if (sys::EndsWithIgnoringCase(path, ".cmd"))
        return TOwnSession::NotNeeded;
    const sys::Result<sys::ApplicationType> type = sys::QueryApplicationType(path);
    const bool needed =
        type && *type != sys::ApplicationType::Text &&
        (*type != sys::ApplicationType::FullScreen || (alone && sys::AsksForScreen(path, arguments)));
    LogWriteln(path + ' ' + std::to_string(type ? static_cast<int>(*type) : 0) + " NewSession " +
               (needed ? '1' : '0'));
    if (!needed)
        return TOwnSession::NotNeeded;
    return *type == sys::ApplicationType::Windows ? TOwnSession::ForWindows : TOwnSession::ForWindow;
}

std::optional<std::string> LocateCommand(const std::string& name, const TDirectoryMemory& directories)
{
    return IsInternalCommand(name) ? std::nullopt : LocateProgram(name, directories);
}

// A program that only runs another one, as `sudo vi` does, needs a screen when that one does.
TOwnSession CommandNeedsOwnSession(const std::string& first, std::span<const std::string> words, bool alone,
                                   const TDirectoryMemory& directories)
{
    if (const std::size_t at = sys::RunProgramAt(words); at > 0) {
        const std::optional<std::string> program = LocateCommand(words[at], directories);
        if (program && sys::QueryApplicationType(*program) == sys::ApplicationType::FullScreen)
            return NeedsOwnSession(*program, words.subspan(at + 1), alone);
    }
    return NeedsOwnSession(first, words.subspan(1), alone);
}

std::string Remark(const std::string& path, const std::string& text)
{
    const std::string word = sys::QuoteWord(path);
    return "rem " + (word == path ? '"' + path + '"' : word) + ' ' + text;
}

std::string ForWindowsProgram(const std::string& command, const std::string& path)
{
    const std::optional<TWindowsExeType> type = ReadWindowsExeType(path);
    if (!type) {
        return Remark(path, Choose("ist ein unbekanntes Windows Executable Format",
                                   "is an unknown Windows executable format"));
    }
    if (type->is64Bit)
        return Remark(path, Choose("ist ein Windows64 Programm", "is a Windows64 program"));
    return (type->isConsole ? "pec " : "pe ") + command;
}

bool IsRoot(std::string_view path)
{
    return path.substr(sys::StartsWithDrive(path) ? 2 : 0) == "\\";
}

std::string WithoutTrailingBackslash(std::string argument)
{
    const std::string name = sys::UnquoteWord(argument);
    if (name.ends_with('\\') && !IsRoot(name))
        argument.erase(argument.rfind('\\'), 1);
    return argument;
}

// Double quotes around it would change what its own quotes, escapes or home directory mean.
bool HasOwnSyntax(std::string_view argument)
{
    return argument.find_first_of("\"^") != std::string_view::npos || std::ranges::count(argument, '\'') > 1 ||
           argument.starts_with('~');
}

} // namespace

std::optional<std::string> DirectoryChangeOnDrive(std::string_view command, const TDirectoryMemory& directories)
{
    const TSimpleCommand first = SplitCommandLine(command).commands.front();
    const std::string name = sys::UnquoteWord(first.arguments);
    if (!IsChangeDirectory(first) || !sys::StartsWithDrive(name) || name.size() == 2 || IsRoot(name))
        return std::nullopt;
    const std::string path = directories.FullPath(name);
    return sys::DirectoryExists(path) ? std::optional(path) : std::nullopt;
}

std::string AddSessionPrefix(const std::string& command, const TDirectoryMemory& directories)
{
    const std::vector<TSimpleCommand> commands = SplitCommandLine(command).commands;
    const TSimpleCommand& first = commands.front();
    // It has been given the console, whose screen is the VIO window's.
    if (first.onConsole)
        return command;
    std::vector<std::string> words;
    for (const std::string_view word : first.words)
        words.push_back(sys::UnquoteWord(word));
    const std::optional<std::string> program = words.empty() ? std::nullopt : LocateCommand(words[0], directories);
    const bool alone = commands.size() == 1 && !first.screenRedirected;
    switch (program ? CommandNeedsOwnSession(*program, words, alone, directories) : TOwnSession::NotNeeded) {
    case TOwnSession::ForWindow: return "start " + command;
    case TOwnSession::ForWindows: return ForWindowsProgram(command, *program);
    default: return command;
    }
}

std::string TidyChangeDirectory(const std::string& command, bool use4OS2)
{
    const std::vector<TSimpleCommand> commands = SplitCommandLine(command).commands;
    const TSimpleCommand& first = commands.front();
    const bool alone = commands.size() == 1 && !first.redirected;
    if (!alone || !IsChangeDirectory(first) || first.arguments.empty() || (use4OS2 && IsCommand(first, "CD")))
        return command;

    std::string argument = WithoutTrailingBackslash(std::string(first.arguments));
    LogWriteln("CompileCommand Modify St before: " + command);
    LogWriteln("CompileCommand Modify St Command: " + argument);
    // This is typed text and no name: its variables are still to be expanded.
    if (argument.find(' ') != std::string::npos && !HasOwnSyntax(argument))
        argument = '"' + argument + '"';
    std::string tidied = std::string(first.name) + ' ' + argument;
    LogWriteln("CompileCommand Modify St after: " + tidied);
    return tidied;
}

} // namespace quorvan
