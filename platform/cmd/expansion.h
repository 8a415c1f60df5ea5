// From the words of a command to its arguments, by putting in the variables.
#pragma once

#include "platform/cmd/parser.h"

#include <functional>
#include <optional>
#include <span>

namespace quorvan::cmd {

struct Argument {
    std::string text;
    std::string gap = " ";    // the blanks before it
    bool quoted = false;      // in part or whole: then it is no switch and no device
    bool verbatim = false;    // it had single quotes
    bool hasWildcard = false; // outside quotes
};

using Arguments = std::span<const Argument>;
using VariableLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Outside quotes, the blanks in a variable's value separate arguments; those in `%1` do not.
std::vector<Argument> Expand(std::span<const Word> words, const VariableLookup& lookup);

// The words as they were written, for another processor to read them: quotes stand where they stood, an escaped
// character stands bare, as the escape was meant for this processor, and a variable stays the reference that the
// reader looks up itself. The parameters of a batch file, which it cannot look up, go in with their characters
// escaped, as data.
std::string Retyped(std::span<const Word> words, const VariableLookup& lookup);

// The arguments for this processor as a program, from the words of a command that starts it, its name first. It
// takes the text after /C or /K as one line, whose first and last quotes it drops, so it must get that text as it
// was typed: `cmd /c "dir "my work""` lists `my work`, where arguments split and unquoted would give it `dir my`
// and `work`. Empty when the command is not written so.
std::vector<std::string> ProcessorArguments(std::span<const Word> words, const VariableLookup& variables);

// The arguments as one, with the blanks that stood between them.
Argument Joined(Arguments arguments);

} // namespace quorvan::cmd
