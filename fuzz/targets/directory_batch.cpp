// The directory batch, read and written again with the directories of any prompts. It runs at the next start, so
// no name may turn into a command.
#include "features/directory_batch.h"

#include "fuzz/fuzzing.h"
#include "platform/cmd/expansion.h"
#include "platform/system/text.h"
#include "shell/text/prompts.h"

namespace quorvan::fuzz {
namespace {

// What the command processor would enter, in code page 850.
std::vector<std::string> DirectoriesEntered(std::string_view batch)
{
    std::vector<std::string> directories;
    for (const std::string& line : sys::SplitLines(batch)) {
        const cmd::ParsedLine parsed = cmd::Parse(line);
        if (!parsed.error.empty())
            continue;
        Require(parsed.pipelines.size() == 1 && parsed.pipelines[0].commands.size() == 1, "a line is one command");
        const cmd::Command& command = parsed.pipelines[0].commands[0];
        const auto words = cmd::Expand(command.words, [](const std::string&) { return "a variable's value"; });
        const std::string& name = words.at(0).text;
        Require(name == "cd" || name == "echo" || name.substr(1) == ":", "only these commands are run");
        Require(command.redirections.empty(), "no file is written");
        if (name == "cd")
            directories.push_back(sys::FromUtf8(cmd::Joined(std::span(words).subspan(1)).text));
    }
    return directories;
}

} // namespace

void FuzzDirectoryBatch(Stage& /*stage*/, std::string_view input)
{
    TDirectoryMemory memory;
    for (const std::string& directory : DirectoriesOfBatch(input))
        memory.Remember(directory);
    for (const std::string& line : sys::SplitLines(input))
        memory.NewDirectory(ExtractPromptPath(line, false));

    std::vector<std::string> remembered;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (const std::string directory = memory.Directory(drive); !directory.empty() && directory != "\\")
            remembered.push_back(std::string{drive, ':'} + directory);
    }
    const std::string batch = FormatDirectoryBatch(memory, "make current: ");
    const std::string expected = sys::Join(remembered, "\n");
    RequireEqual(sys::Join(DirectoriesOfBatch(batch), "\n"), expected, "the directories are read back");

    // The command processor refuses a line with a NUL.
    std::erase_if(remembered, [](const std::string& path) { return path.find('\0') != std::string::npos; });
    RequireEqual(sys::Join(DirectoriesEntered(batch), "\n"), sys::Join(remembered, "\n"),
                 "the directories are entered");
}

} // namespace quorvan::fuzz
