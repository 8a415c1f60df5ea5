/*
 * Turns a typed command into the text to run, with flags for what it would do to a screen.
 * RewriteCommand looks for fixed patterns in an upper-case copy, and RemoveMore applies the
 * offsets found there to the command's own text, so the two must stay aligned character by
 * character. Pagers that remain in the command are found another way: it is split into simple
 * commands, and EndsInPager judges them by program name and arguments. A refused command keeps its
 * flags but loses its text.
 */
#include "shell/text/command_rewriting.h"

#include "platform/system/files.h"
#include "platform/system/text.h"
#include "shell/text/command_line.h"

#include <algorithm>
#include <vector>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;

struct MoreRule {
    std::string_view found;
    std::string_view replacement;
};

// With these, "dir | more | sort" becomes "dir | sort", and "more <a.txt" becomes "type a.txt".
constexpr MoreRule kMoreRules[] = {{"| MORE ", ""}, {"|MORE ", ""}, {"MORE <", "type "}, {"MORE<", "type "}};
constexpr std::string_view kConsoleWords[] = {" CON ", " CON: ", "<CON ", "<CON: "};

// Steps over each closed pair of quotes in front of the position. A quote without a mate counts as
// plain text, so the apostrophe in "echo it's | more" hides nothing.
bool InQuotes(std::string_view text, std::size_t position)
{
    for (std::size_t i = 0; i < position; ++i) {
        const std::size_t mate = text[i] == '"' || text[i] == '\'' ? text.find(text[i], i + 1) : npos;
        if (mate != npos && mate > position)
            return true;
        if (mate != npos)
            i = mate;
    }
    return false;
}

// Whether the pager is what runs at `position`, and not an argument or the end of another word.
bool RunsPager(std::string_view upper, std::size_t position)
{
    const std::string_view before = upper.substr(0, position);
    if (InQuotes(upper, position))
        return false;
    // The second bar of "||" and the escaped bar of "^|" are not pipes.
    if (upper[position] == '|')
        return !before.ends_with('|') && !before.ends_with('^');
    // Here the match begins with MORE itself, which must start a command: "dir & more <a" passes,
    // "furthermore <a" does not.
    const std::string_view earlier = sys::TrimRight(before);
    return earlier.empty() || earlier.ends_with('&') || earlier.ends_with('|');
}

bool RemoveMore(std::string& command, std::string_view upper)
{
    for (const auto& [found, replacement] : kMoreRules) {
        for (std::size_t at = upper.find(found); at != npos; at = upper.find(found, at + 1)) {
            if (RunsPager(upper, at)) {
                // The match may include the blank that only `upper` has, one past the end of the
                // command; replace stops at the end of the string.
                command.replace(at, found.size(), replacement);
                return true;
            }
        }
    }
    return false;
}

std::string ProgramName(std::string_view word)
{
    // Without a slash, npos + 1 wraps round to 0 and the whole word is kept.
    std::string name = sys::LowerCase(word.substr(word.find_last_of("/\\") + 1));
    if (name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::ranges::find(words, word) != words.end();
}

// Git pages its history, its objects, its differences and its help, unless it is told otherwise.
bool GitPages(std::span<const std::string> arguments)
{
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        if (word == "--no-pager" || word == "-P")
            return false;
        if (word == "-p" || word == "--paginate")
            return true;
        // The value of these options is the next word, which would otherwise pass for the
        // subcommand: "git -C repo log" skips "repo" and is decided by "log".
        if (IsOneOf(word, {"-C", "-c", "--git-dir", "--work-tree", "--namespace", "--config-env"}))
            ++at;
        else if (!word.starts_with('-'))
            return IsOneOf(word, {"log", "show", "diff", "blame", "help"});
    }
    return false;
}

// Whether the last program of a pipeline would show its output in a pager on a terminal.
bool EndsInPager(const TSimpleCommand& last)
{
    // Output that goes on into a pipe or a file does not reach the terminal, so "git log | sort"
    // is not paged by git.
    if (last.next == TJoin::Pipe || last.outputRedirected)
        return false;
    const std::vector<std::string> words = UnquotedWords(last);
    const std::size_t at = sys::RunProgramAt(words);
    if (at >= words.size())
        return false;
    const std::string name = ProgramName(words[at]);
    const std::span<const std::string> arguments = std::span(words).subspan(at + 1);
    if (name == "less" || name == "more")
        return true;
    if (name == "man") {
        // Searches and locations are lists, which man writes out without a pager.
        return std::ranges::none_of(arguments, [](const std::string& word) {
            return IsOneOf(word, {"-k", "-f", "-w", "-K", "--apropos", "--whatis", "--where", "--path"});
        });
    }
    return name == "git" && GitPages(arguments);
}

} // namespace

TRewrittenCommand RewriteCommand(std::string_view command)
{
    using Refusal = TRewrittenCommand::Refusal;
    // The added blank lets patterns that end in one match the last word too, so a bare "cls" is
    // found as "CLS ".
    const std::string upper = sys::UpperCase(command) + ' ';

    TRewrittenCommand result;
    result.asksZipForHelp = upper == "ZIP ";
    result.text = result.asksZipForHelp ? "zip -help" : command;
    result.moreRemoved = RemoveMore(result.text, upper);
    result.paged = result.moreRemoved || std::ranges::any_of(SplitCommandLine(command).commands, EndsInPager);
    // The blank in front does the same for a word that begins the command.
    result.usesConsole = std::ranges::any_of(
        kConsoleWords, [words = ' ' + upper](std::string_view word) { return words.find(word) != npos; });
    result.clearsScreen = upper.starts_with("CLS ");
    if (upper.starts_with("PROMPT "))
        result.refusal = Refusal::Prompt;
    else if (upper.starts_with("DETACH "))
        result.refusal = Refusal::Detach;
    if (result.refusal != Refusal::None)
        result.text.clear();
    return result;
}

} // namespace quorvan
