/*
 * Splits a command line into simple commands, their words and redirections, and uses the result to
 * append words and file names with the right quoting. SplitCommandLine goes from left to right,
 * trying at each position a duplication, a redirection, a word, and last a blank or join. It also
 * notes what the line leaves open, such as quotes, an escape or a lone apostrophe, and AppendWord
 * and QuoteFileNameAfter adapt their text to that.
 */
#include "shell/text/command_line.h"

#include "platform/system/command_quoting.h"
#include "platform/system/text.h"

#include <algorithm>
#include <utility>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kWordEnds = " \t&|<>";

struct TRedirection {
    std::string_view sign;
    bool screenStream; // standard input or output
    // Not set for "1>&2", which names no file.
    bool output = false;
};

// Tried before the redirections, or "2>&1" would be read as "2>" and a join.
constexpr TRedirection kDuplications[] = {{"2>&1", false}, {"1>&2", true}, {">&2", true}};
// "2>>" stands before "2>", or its second ">" would count as standard output. In "1>>" and ">>"
// the second ">" is read as a sign of its own, which changes nothing.
constexpr TRedirection kRedirections[] = {
    {"2>>", false}, {"2>", false}, {"1>", true, true}, {">", true, true}, {"<", true}};
constexpr std::string_view kConsole = "con";

template <class Signs>
std::size_t SignLength(std::string_view text, const Signs& signs, TSimpleCommand& command)
{
    // This looks only where a word may start: in "file2>x" the 2 belongs to the word, and the sign
    // is ">".
    const auto* sign =
        std::ranges::find_if(signs, [text](const TRedirection& r) { return text.starts_with(r.sign); });
    if (sign == std::end(signs))
        return 0;
    command.redirected = true;
    command.screenRedirected |= sign->screenStream;
    command.outputRedirected |= sign->output;
    return sign->sign.size();
}

// The length of the word at `start`. What it leaves unfinished is noted in `result`.
std::size_t MeasureWord(std::string_view line, std::size_t start, TCommandLine& result)
{
    std::size_t i = start;
    for (; i < line.size() && kWordEnds.find(line[i]) == npos; ++i) {
        if (line[i] == '^') {
            // Skips the escaped character, so "a^&b" is one word. After a final "^" the index runs
            // one past the end, which the last line of the function cuts back.
            result.endsInEscape = ++i == line.size();
        } else if (line[i] == '"') {
            i = std::min(line.find('"', i + 1), line.size());
            result.endsInQuotes = i == line.size();
        } else if (line[i] == '\'') {
            if (const std::size_t mate = line.find('\'', i + 1); mate != npos)
                i = mate;
            else
                result.loneApostrophe = i;
        }
    }
    return std::min(i, line.size()) - start;
}

void AddWord(TSimpleCommand& command, std::string_view word)
{
    if (command.name.empty())
        command.name = word;
    else if (!command.redirected)
        command.arguments = {command.arguments.empty() ? word.begin() : command.arguments.begin(), word.end()};
    else
        return;
    command.words.push_back(word);
}

void Extend(TSimpleCommand& command, std::size_t start, std::size_t length)
{
    command.begin = std::min(command.begin, start);
    command.end = start + length;
}

} // namespace

TCommandLine SplitCommandLine(std::string_view line)
{
    TCommandLine result;
    result.commands.emplace_back();
    bool fileExpected = false;
    for (std::size_t start = 0, length = 0; start < line.size(); start += length) {
        const std::string_view rest = line.substr(start);
        TSimpleCommand& command = result.commands.back();
        if ((length = SignLength(rest, kDuplications, command))) {
            Extend(command, start, length);
            continue;
        }
        if ((length = SignLength(rest, kRedirections, command))) {
            fileExpected = true;
        } else if ((length = MeasureWord(line, start, result))) {
            if (length == rest.size()) {
                result.lastWord = rest;
                // Has to be decided before AddWord fills in the name.
                result.endsInCommandName = command.name.empty() && !fileExpected;
            }
            if (!std::exchange(fileExpected, false))
                AddWord(command, rest.substr(0, length));
            else if (sys::EqualIgnoringCase(rest.substr(0, length), kConsole))
                command.onConsole = true;
        } else {
            // Only a blank, "&" or "|" gets here, as the signs above cover "<" and ">".
            length = 1;
            if (!sys::IsBlank(rest[0])) {
                const bool doubled = rest.size() > 1 && rest[1] == rest[0];
                length += doubled ? 1 : 0;
                // Set before the new command is added, which may move the vector's elements and
                // leave `command` dangling.
                command.next = rest[0] == '|' && !doubled ? TJoin::Pipe : TJoin::Chain;
                result.commands.emplace_back();
            }
            continue;
        }
        Extend(command, start, length);
    }
    if (result.lastWord.empty())
        result.endsInCommandName = result.commands.back().name.empty() && !fileExpected;
    return result;
}

std::vector<std::string> UnquotedWords(const TSimpleCommand& command)
{
    std::vector<std::string> words;
    for (const std::string_view word : command.words)
        words.push_back(sys::UnquoteWord(word));
    return words;
}

bool IsCommand(const TSimpleCommand& command, std::string_view name)
{
    return sys::EqualIgnoringCase(command.name, name);
}

bool IsChangeDirectory(const TSimpleCommand& command)
{
    return IsCommand(command, "CD") || IsCommand(command, "CHDIR");
}

std::string AppendWord(std::string before, std::string_view word)
{
    // "echo it's " and "don't" give "echo it^'s don't"; unescaped, the two apostrophes would
    // enclose what lies between them.
    if (const std::size_t lone = SplitCommandLine(before).loneApostrophe; lone != npos && sys::Contains(word, "'"))
        before.insert(lone, "^");
    return before.append(word);
}

std::string QuoteFileNameAfter(std::string_view before, std::string_view name)
{
    const TCommandLine line = SplitCommandLine(before);
    std::string word = sys::QuoteFileName(name);
    // It would pair up with the one in the name, and lay the rest of the name bare.
    if (line.loneApostrophe != npos && sys::Contains(name, "'"))
        return '\'' + word;
    // The second "^" uses up the open escape, which would otherwise take the word's first
    // character, perhaps its opening quote.
    if (line.endsInEscape)
        return '^' + word;
    // The open quote already does the work of the first one, and the closing one is left off: "my
    // file" in quotes comes back as its 7 bare characters.
    if (line.endsInQuotes && word.starts_with('"'))
        return word.substr(1, word.size() - 2);
    return word;
}

} // namespace quorvan
