// A command line up to the arguments that a program would get, and any name quoted for one. Nothing is run.
#include "fuzz/fuzzing.h"
#include "platform/cmd/processor.h"
#include "platform/cmd/program_arguments.h"
#include "platform/system/command_quoting.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::fuzz {
namespace {

using cmd::Argument;

constexpr std::string_view kHostileValue = "a & \"b' %V% ^|>c";

std::vector<Argument> ArgumentsOf(std::span<const cmd::Word> words)
{
    return cmd::Expand(words, [](const std::string& name) {
        return name == "V" || name == "HOME" ? std::optional(std::string(kHostileValue)) : std::nullopt;
    });
}

// Wildcards in many directories in a row would have the whole disk searched.
bool IsQuickToMatch(const Argument& argument)
{
    return !argument.hasWildcard || std::ranges::count_if(argument.text, sys::IsSeparator) < 3;
}

void CheckProgramArgument(const Argument& argument, const sys::DriveTable& drives)
{
    const std::vector<std::string> given = cmd::ProgramArguments({"/bin/true", "true"}, {&argument, 1}, drives);
    Require(given.size() == 1 || (argument.hasWildcard && !given.empty()), "only wildcards multiply an argument");
    if (argument.verbatim && !argument.hasWildcard)
        RequireEqual(given[0], argument.text, "single quotes pass their content untouched");
}

void CheckCommand(const cmd::Command& command, const sys::DriveTable& drives)
{
    Require(!command.words.empty(), "a command has a word");
    for (const Argument& argument : ArgumentsOf(command.words)) {
        Require(argument.quoted || !argument.text.empty(), "only quotes make an empty argument");
        if (IsQuickToMatch(argument))
            CheckProgramArgument(argument, drives);
    }
    for (const cmd::Redirection& redirection : command.redirections) {
        Require(redirection.file.pieces.empty() == (redirection.kind == cmd::Redirection::kDuplicate),
                "a redirection names a file or a stream");
        cmd::DeviceOf(cmd::Joined(ArgumentsOf({&redirection.file, 1})));
    }
}

void CheckLine(std::string_view line, const sys::DriveTable& drives)
{
    const cmd::ParsedLine parsed = cmd::Parse(line);
    Require(parsed.error.empty() || parsed.pipelines.empty(), "nothing of a faulty line is run");
    Require(!parsed.error.empty() || !parsed.pipelines.empty() || sys::Trim(line, " \t").empty(),
            "only a blank line is passed over in silence");
    for (const cmd::Pipeline& pipeline : parsed.pipelines) {
        Require(!pipeline.commands.empty(), "a pipeline has a command");
        for (const cmd::Command& command : pipeline.commands)
            CheckCommand(command, drives);
    }
}

// As the start directory reaches the command processor.
void CheckQuoting(const std::string& name)
{
    const std::string word = sys::QuoteWord(name);
    RequireEqual(sys::UnquoteWord(word), name, "unquoting undoes quoting");

    const std::string arguments[] = {"cmd.exe", "/K", "\"cd " + word + ' ' + word + word + '"'};
    const cmd::ParsedLine parsed = cmd::Parse(cmd::ReadOptions(arguments).value().firstLine);
    Require(parsed.pipelines.size() == 1 && parsed.pipelines[0].commands.size() == 1, "a name starts no command");
    const cmd::Command& command = parsed.pipelines[0].commands[0];
    const std::vector<Argument> read = ArgumentsOf(command.words);
    Require(read.size() == 3 && command.redirections.empty(), "a name is one argument");
    RequireEqual(read[1].text, name, "a name is read back as itself");
    RequireEqual(read[2].text, name + name, "quoted names can be joined");
    Require(!read[1].hasWildcard && !cmd::DeviceOf(read[1]), "a name is no pattern and no device");
}

} // namespace

void FuzzCommandLine(Stage& stage, std::string_view input)
{
    for (const char* name : {"src/a.c", "src/A.c", "-rf", "my work/ö€", "my work/ö:"}) {
        if (!std::filesystem::exists(stage.user.home / name))
            stage.user.home.Write(name);
    }
    sys::DriveTable drives;
    drives.SetCurrentDrive('H');
    CheckLine(input, drives);
    CheckQuoting(std::string(input.substr(0, input.find('\0'))));
}

} // namespace quorvan::fuzz
