// A command line up to the arguments that a program would get, and any name quoted for one. The line comes to the
// command processor whole, and split at NUL bytes as a caller that has split it hands it over. Nothing is run.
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

// Holds blanks, operators, both kinds of quotes and a reference to V itself. Where quoting leaves
// a %V% in a name alive, this value comes back instead of the name, and the comparison fails.
constexpr std::string_view kHostileValue = "a & \"b' %V% ^|>c";
constexpr std::size_t kMostNames = 4; // of the pieces, which are quoted as names

std::vector<Argument> ArgumentsOf(std::span<const cmd::Word> words)
{
    return cmd::Expand(words, [](const std::string& name) {
        return name == "V" || name == "HOME" ? std::optional(std::string(kHostileValue)) : std::nullopt;
    });
}

// Wildcards in many directories in a row would have the whole disk searched.
bool IsQuickToMatch(const Argument& argument)
{
    // A pattern with two separators is still matched, one with three is passed over. Without a
    // wildcard the number of separators does not matter.
    return !argument.hasWildcard || std::ranges::count_if(argument.text, sys::IsSeparator) < 3;
}

// Builds the argument list that a program would get, from one argument at a time, so that a wrong
// count can be laid to that argument.
void CheckProgramArgument(const Argument& argument, const sys::DriveTable& drives)
{
    const std::vector<std::string> given = cmd::ProgramArguments({"/bin/true", "true"}, {&argument, 1}, drives);
    Require(given.size() == 1 || (argument.hasWildcard && !given.empty()), "only wildcards multiply an argument");
    // Without a wildcard the test above has left exactly one element, so given[0] exists. A
    // verbatim argument must equal it byte for byte.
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
        // Compares two truths, so it fails both ways: for a duplicate that names a file, and for
        // any other kind without one.
        Require(redirection.file.pieces.empty() == (redirection.kind == cmd::Redirection::kDuplicate),
                "a redirection names a file or a stream");
        // The result is not needed. The call lets arbitrary file names run through the joining and
        // the device lookup.
        cmd::DeviceOf(cmd::Joined(ArgumentsOf({&redirection.file, 1})));
    }
}

void CheckLine(std::string_view line, const sys::DriveTable& drives)
{
    const cmd::ParsedLine parsed = cmd::Parse(line);
    // Together the two tests leave three outcomes: an error without pipelines, pipelines without
    // an error, or neither for a line of blanks and tabs.
    Require(parsed.error.empty() || parsed.pipelines.empty(), "nothing of a faulty line is run");
    Require(!parsed.error.empty() || !parsed.pipelines.empty() || sys::Trim(line, " \t").empty(),
            "only a blank line is passed over in silence");
    for (const cmd::Pipeline& pipeline : parsed.pipelines) {
        Require(!pipeline.commands.empty(), "a pipeline has a command");
        for (const cmd::Command& command : pipeline.commands)
            CheckCommand(command, drives);
    }
}

// The result points into the parsed line, so callers keep that in a variable of their own for as
// long as they use the command.
const cmd::Command& OnlyCommand(const cmd::ParsedLine& parsed, std::string_view invariant)
{
    Require(parsed.pipelines.size() == 1 && parsed.pipelines[0].commands.size() == 1, invariant);
    return parsed.pipelines[0].commands[0];
}

// Takes the arguments through the option reader, as at a real start, so that the checks cover its
// handling of quotes as well as the parser's.
std::string FirstLine(std::span<const std::string> arguments)
{
    const std::optional<cmd::Options> options = cmd::ReadOptions(arguments);
    Require(options.has_value(), "/K is understood");
    return options->firstLine;
}

// As the start directory reaches the command processor.
void CheckQuotedName(const std::string& name)
{
    const std::string word = sys::QuoteWord(name);
    RequireEqual(sys::UnquoteWord(word), name, "unquoting undoes quoting");

    // The word stands once alone and once doubled without a blank, all within one more pair of
    // quotes. The name "a b" has to come back as three arguments: cd, "a b" and "a ba b".
    const std::string arguments[] = {"cmd.exe", "/K", "\"cd " + word + ' ' + word + word + '"'};
    const cmd::ParsedLine parsed = cmd::Parse(FirstLine(arguments));
    const cmd::Command& command = OnlyCommand(parsed, "a name starts no command");
    const std::vector<Argument> read = ArgumentsOf(command.words);
    Require(read.size() == 3 && command.redirections.empty(), "a name is one argument");
    RequireEqual(read[1].text, name, "a name is read back as itself");
    RequireEqual(read[2].text, name + name, "quoted names can be joined");
    // Holds even for a name that contains wildcard characters or is spelled like a device, since
    // quoting has to take away both meanings.
    Require(!read[1].hasWildcard && !cmd::DeviceOf(read[1]), "a name is no pattern and no device");
}

// A completed file name is a program's argument, and must not pass for one of its options.
void CheckQuotedFileName(const std::string& name)
{
    const std::string word = sys::QuoteFileName(name);
    // The name -rf becomes .\-rf, which still means the same file but no longer begins like an
    // option.
    const std::string expected = (name.starts_with('-') || name.starts_with('+') ? ".\\" : "") + name;
    RequireEqual(sys::UnquoteWord(word), expected, "a file name is read back, from the current directory");

    const std::string arguments[] = {"cmd.exe", "/K", "\"type " + word + '"'};
    const cmd::ParsedLine parsed = cmd::Parse(FirstLine(arguments));
    const cmd::Command& command = OnlyCommand(parsed, "a file name starts no command");
    const std::vector<Argument> read = ArgumentsOf(command.words);
    Require(read.size() == 2 && command.redirections.empty(), "a file name is one argument");
    RequireEqual(read[1].text, expected, "a file name is read back as itself");
    Require(!read[1].text.starts_with('-') && !read[1].text.starts_with('+'), "a file name is no option");
}

// The operators and redirections that a caller hands over as arguments of their own stay operators.
bool IsOperator(std::string_view name)
{
    // 2>&1 consists of these characters alone and counts as an operator, and so does a bare 12. An
    // empty name does not, and must come back as an empty argument.
    return !name.empty() && sys::Trim(name, "&|<>12").empty();
}

// What the caller's own quotes kept together is one word again, unless it asks the processor to expand it.
void CheckSplitName(const std::string& name)
{
    if (IsOperator(name) || name.find_first_of("\"%~") != std::string::npos)
        return;
    // Unlike in the checks above, the name is handed over unquoted as an argument of its own. The
    // option reader has to keep "my work" together when it builds the line.
    const std::string arguments[] = {"cmd.exe", "/K", "cd", name};
    const cmd::ParsedLine parsed = cmd::Parse(FirstLine(arguments));
    const cmd::Command& command = OnlyCommand(parsed, "a split name starts no command");
    const std::vector<Argument> read = ArgumentsOf(command.words);
    Require(read.size() == 2 && command.redirections.empty(), "a split name is one argument");
    RequireEqual(read[1].text, name, "a split name is read back as itself");
}

// Reads a word as sh does, and says whether any of it would be syntax there.
std::optional<std::string> ReadShellWord(std::string_view word)
{
    // Outside quotes these end the reading, as control characters do. Bytes beyond ASCII pass, and
    // so does "=" after the first character: a=b is plain text, =b is not.
    constexpr std::string_view kSyntax = " |&;<>()$`\\\"'*?[]#~={}!^";
    std::string read;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '\'') {
            const std::size_t mate = word.find('\'', i + 1);
            if (mate == std::string_view::npos)
                return std::nullopt;
            read += word.substr(i + 1, mate - i - 1);
            // Continues behind the closing quote, so quoted and bare parts join into one word:
            // 'it'\''s' is read as it, then ', then s.
            i = mate;
        } else if (word[i] == '\\' && i + 1 < word.size()) {
            // A backslash passes on the next character as it is. One at the very end has none,
            // falls through to the syntax test and is refused there.
            read += word[++i];
        } else if (sys::IsAscii(word[i]) && (word[i] < ' ' || kSyntax.find(word[i]) != std::string_view::npos) &&
                   !(word[i] == '=' && i > 0)) {
            return std::nullopt;
        } else {
            read += word[i];
        }
    }
    return read;
}

void CheckShellWord(const std::string& name)
{
    const std::optional<std::string> read = ReadShellWord(sys::QuoteForShell(name));
    Require(read.has_value(), "sh reads a quoted word as plain text");
    RequireEqual(*read, name, "sh reads a quoted word back as itself");
}

void CheckName(const std::string& name)
{
    CheckQuotedName(name);
    CheckQuotedFileName(name);
    CheckSplitName(name);
    CheckShellWord(name);
}

} // namespace

void FuzzCommandLine(Stage& stage, std::string_view input)
{
    // Gives wildcards something to find: names that differ only in case, one like an option, and
    // some with blanks, a colon or characters beyond ASCII. The stage outlives the input, so
    // existing files are not written again.
    for (const char* name : {"src/a.c", "src/A.c", "-rf", "my work/ö€", "my work/ö:"}) {
        if (!std::filesystem::exists(stage.user.home / name))
            stage.user.home.Write(name);
    }
    sys::DriveTable drives;
    drives.SetCurrentDrive('H');
    CheckLine(input, drives);

    // Input without a NUL is a single piece, which skips the split form but is still checked as a
    // name. No piece contains a NUL, so the name checks never meet one.
    const std::vector<std::string> pieces = sys::Split(input, '\0');
    if (pieces.size() > 1) {
        std::vector<std::string> arguments{"cmd.exe", "/K"};
        arguments.insert(arguments.end(), pieces.begin(), pieces.end());
        CheckLine(FirstLine(arguments), drives);
    }
    for (std::size_t i = 0; i < std::min(pieces.size(), kMostNames); ++i)
        CheckName(pieces[i]);
}

} // namespace quorvan::fuzz
