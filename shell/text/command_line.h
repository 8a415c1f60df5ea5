// The words of a command line, finished or not, where the command processor will see them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

// What joins a command to the next one: "|", or one of "&", "&&" and "||", which run it on its own.
enum class TJoin { None, Pipe, Chain };

// All texts are views into the line, with their quotes. sys::UnquoteWord gives the name that a word stands for.
struct TSimpleCommand {
    std::size_t begin = std::string_view::npos; // of its first word or redirection in the line
    std::size_t end = 0;                        // behind its last
    TJoin next = TJoin::None;
    std::string_view name;
    std::string_view arguments;          // from the first to the last, up to a redirection
    std::vector<std::string_view> words; // the name and the arguments, one by one
    bool redirected = false;
    bool screenRedirected = false; // standard input or output, which a terminal would otherwise be
    bool outputRedirected = false; // standard output, away from the transcript
    bool onConsole = false;        // a stream is redirected to or from the device CON
};

struct TCommandLine {
    std::vector<TSimpleCommand> commands; // between the joins; there is at least one
    std::string_view lastWord;            // at the end of the line; empty behind a blank or an operator
    bool endsInCommandName = false;
    bool endsInQuotes = false;
    bool endsInEscape = false;
    // It is a plain character only as long as no other follows.
    std::size_t loneApostrophe = std::string_view::npos;
};

TCommandLine SplitCommandLine(std::string_view line);

// The names that its words stand for.
std::vector<std::string> UnquotedWords(const TSimpleCommand& command);

bool IsCommand(const TSimpleCommand& command, std::string_view name);
bool IsChangeDirectory(const TSimpleCommand& command);

// `before` and a word, which no apostrophe in `before` can pair up with.
std::string AppendWord(std::string before, std::string_view word);

// A file name as it has to be written behind `before`, whose quotes or escape may be unfinished.
std::string QuoteFileNameAfter(std::string_view before, std::string_view name);

} // namespace quorvan
