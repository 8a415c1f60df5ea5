#include "features/rewriting.h"

#include "editor/genedla.h"
#include "features/programs.h"
#include "features/windows_header.h"
#include "platform/system/command_quoting.h"
#include "platform/system/environment.h"
#include "platform/system/files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"
#include "shell/text/command_line.h"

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

// The editor that sudo starts for `sudoedit`, with its own options.
std::vector<std::string> SudoEditor()
{
    for (const char* variable : {"SUDO_EDITOR", "VISUAL", "EDITOR"}) {
        if (const std::optional<std::string> value = sys::GetEnvironment(variable)) {
            std::vector<std::string> words = sys::Split(*value, ' ');
            std::erase(words, "");
            if (!words.empty())
                return words;
        }
    }
    return {"vi"};
}

// A program that only runs another one, as `sudo vi` does, needs a screen when that one does, and so does
// `sudoedit` when the editor that it starts does.
TOwnSession CommandNeedsOwnSession(const std::string& first, std::span<const std::string> words, bool alone,
                                   const TDirectoryMemory& directories)
{
    const std::size_t at = sys::RunProgramAt(words);
    if (sys::RunsSudoEdit(words.subspan(at))) {
        const std::vector<std::string> editor = SudoEditor();
        const std::optional<std::string> program = LocateCommand(editor[0], directories);
        if (program && sys::QueryApplicationType(*program) == sys::ApplicationType::FullScreen &&
            NeedsOwnSession(*program, std::span(editor).subspan(1), alone) != TOwnSession::NotNeeded)
            return TOwnSession::ForWindow;
        return TOwnSession::NotNeeded;
    }
    if (at > 0) {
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

// The command with what its program needs in front, judged in the directory that the processor will be in. A
// remark would swallow the commands behind it, so there a Windows program that cannot run is left to fail.
std::optional<std::string> WithSessionPrefix(const TSimpleCommand& simple, const std::string& text,
                                             const TDirectoryMemory& here)
{
    const std::vector<std::string> words = UnquotedWords(simple);
    const std::optional<std::string> program = LocateCommand(words[0], here);
    if (!program)
        return std::nullopt;
    const bool alone = simple.next != TJoin::Pipe && !simple.screenRedirected;
    switch (CommandNeedsOwnSession(*program, words, alone, here)) {
    // What follows in the chain waits for it and judges its status, as after a program on the console.
    case TOwnSession::ForWindow: return (simple.next == TJoin::Chain ? "start /wait " : "start ") + text;
    case TOwnSession::ForWindows: {
        std::string prefixed = ForWindowsProgram(text, *program);
        const bool last = simple.next == TJoin::None;
        return last || !prefixed.starts_with("rem ") ? std::optional(prefixed) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

// A chain goes on where its CD or drive change has led.
void FollowDirectoryChange(const TSimpleCommand& simple, TDirectoryMemory& here)
{
    const std::string name = sys::UnquoteWord(simple.arguments);
    if (simple.arguments.empty() && sys::StartsWithDrive(simple.name) && simple.name.size() == 2) {
        std::string directory = here.DirWithSlash(simple.name[0]);
        if (directory.size() > 3)
            directory.pop_back();
        here.NewDirectory(directory);
    } else if (IsChangeDirectory(simple) && !name.empty()) {
        const std::string path = here.FullPath(name);
        if (!sys::DirectoryExists(path))
            return;
        if (sys::StartsWithDrive(name) && sys::UpperCase(name[0]) != here.CurrentDrive())
            here.Remember(path);
        else
            here.NewDirectory(path);
    }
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
    TDirectoryMemory here = directories;
    std::string result;
    std::size_t done = 0;
    bool piped = false;
    for (const TSimpleCommand& simple : commands) {
        // One that has been given the console has the VIO window for its screen.
        if (!piped && !simple.onConsole && !simple.words.empty()) {
            const std::string text = command.substr(simple.begin, simple.end - simple.begin);
            if (const std::optional<std::string> prefixed = WithSessionPrefix(simple, text, here)) {
                result.append(command, done, simple.begin - done).append(*prefixed);
                done = simple.end;
            }
        }
        FollowDirectoryChange(simple, here);
        piped = simple.next == TJoin::Pipe;
    }
    return result.append(command, done);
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
