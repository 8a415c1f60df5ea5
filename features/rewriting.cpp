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

namespace quorvan {
namespace {

enum class TOwnSession { NotNeeded, ForWindow, ForWindows };

TOwnSession NeedsOwnSession(const std::string& path)
{
    if (sys::EndsWithIgnoringCase(path, ".cmd"))
        return TOwnSession::NotNeeded;
    const sys::Result<sys::ApplicationType> type = sys::QueryApplicationType(path);
    const bool needed = type && *type != sys::ApplicationType::Text;
    LogWriteln(path + ' ' + std::to_string(type ? static_cast<int>(*type) : 0) + " NewSession " +
               (needed ? '1' : '0'));
    if (!needed)
        return TOwnSession::NotNeeded;
    return *type == sys::ApplicationType::Windows ? TOwnSession::ForWindows : TOwnSession::ForWindow;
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
    const TSimpleCommand first = SplitCommandLine(command).commands.front();
    // It has been given the console, whose screen is the VIO window's.
    if (first.onConsole)
        return command;
    const std::string name = sys::UnquoteWord(first.name);
    const std::optional<std::string> program =
        IsInternalCommand(name) ? std::nullopt : LocateProgram(name, directories);
    switch (program ? NeedsOwnSession(*program) : TOwnSession::NotNeeded) {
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
