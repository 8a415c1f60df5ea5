/*
 * Puts the variables into a parsed command, in two ways. Expand replaces them with their values
 * and feeds the pieces to an ArgumentList, which settles where one argument ends and the next
 * begins. Retyped writes the pieces as a line for another processor to parse again, and
 * ProcessorArguments builds on it. Nothing is kept between calls, as the variables come in through
 * the caller's lookup.
 */
#include "platform/cmd/expansion.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <utility>

namespace quorvan::cmd {

namespace {

class ArgumentList {
public:
    void AddGap(std::string_view blanks)
    {
        // Closes the argument even when the gap is empty: in `a 2>&1b` the word `b` has no blanks
        // before it, and still must not join `a`.
        FOpen = false;
        FGap += blanks;
    }

    void AddQuoted(std::string_view text, Quoting quoting)
    {
        // Opens an argument for empty text too, so `""` becomes an empty argument, whereas an
        // unquoted variable with an empty value adds none.
        Argument& argument = Open();
        argument.text += text;
        argument.quoted = true;
        argument.verbatim |= quoting == Quoting::Single;
    }

    void AddUnquoted(std::string_view text)
    {
        for (const char& c : text) {
            if (sys::IsBlank(c)) {
                AddGap({&c, 1});
            } else {
                Open().text += c;
                Open().hasWildcard |= sys::HasWildcard({&c, 1});
            }
        }
    }

    std::vector<Argument> Take() { return std::move(FArguments); }

private:
    Argument& Open()
    {
        // The gap goes to the argument that follows it, so blanks after the last one are dropped.
        if (!std::exchange(FOpen, true))
            FArguments.push_back({"", std::exchange(FGap, {})});
        return FArguments.back();
    }

    std::vector<Argument> FArguments;
    std::string FGap;
    bool FOpen = false;
};

bool IsParameter(const Piece& piece)
{
    return !piece.variable.empty() && sys::IsDigit(piece.variable[0]);
}

// A batch file's caller had to quote it, and `del %1` must not take "my file" for two names.
bool IsParameterWithBlanks(const Piece& piece, std::string_view value)
{
    return IsParameter(piece) && std::ranges::any_of(value, sys::IsBlank);
}

// So that a reader of the text takes every character as it stands.
std::string Escaped(std::string_view text, Quoting quoting)
{
    // Inside quotes, a quote closes them, stands escaped and opens them again: `a"b` becomes
    // `a"^""b`. Blanks are not listed, as a parameter with blanks is put in double quotes instead.
    constexpr std::string_view kOperatorSigns = "&|<>^\"'";
    std::string escaped;
    for (const char c : text) {
        if (c == '%')
            escaped += "%%";
        else if (quoting == Quoting::None && kOperatorSigns.find(c) != std::string_view::npos)
            escaped.append(1, '^') += c;
        else if (quoting == Quoting::Double && c == '"')
            escaped += "\"^\"\"";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::vector<Argument> Expand(std::span<const Word> words, const VariableLookup& lookup)
{
    ArgumentList list;
    for (const Word& word : words) {
        list.AddGap(word.gap);
        for (const Piece& piece : word.pieces) {
            const std::string text =
                piece.variable.empty() ? piece.text : lookup(piece.variable).value_or(piece.text);
            // With `X` set to `a b`, `x%X%y` gives the arguments `xa` and `by`, and `"x%X%y"`
            // gives one.
            if (piece.quoting == Quoting::None && !IsParameterWithBlanks(piece, text))
                list.AddUnquoted(text);
            else
                list.AddQuoted(text, piece.quoting);
        }
    }
    return list.Take();
}

std::string Retyped(std::span<const Word> words, const VariableLookup& lookup)
{
    std::string text;
    for (const Word& word : words) {
        if (&word != &words.front())
            text += word.gap;
        bool inQuotes = false;
        for (const Piece& piece : word.pieces) {
            // A parameter without a value keeps its text: `%1` goes out as `%%1`, which the reader
            // turns back into `%1`.
            const std::optional<std::string> value = IsParameter(piece) ? lookup(piece.variable) : std::nullopt;
            Quoting quoting = piece.quoting;
            if (value && IsParameterWithBlanks(piece, *value))
                quoting = Quoting::Double;
            else if (piece.text == "~" && !piece.variable.empty())
                quoting = Quoting::None; // it was written bare, and means the home directory
            // Quotes are written only where the quoting changes, so the three pieces of `"a%X%b"`
            // share one pair.
            if (inQuotes != (quoting == Quoting::Double)) {
                text += '"';
                inQuotes = !inQuotes;
            }
            if (quoting == Quoting::Escaped)
                text += piece.text; // the escape was meant for this processor, and the reader gets the character
            else if (quoting == Quoting::Single)
                text.append(1, '\'').append(piece.text) += '\'';
            else if (!piece.variable.empty() && !IsParameter(piece))
                text += piece.text;
            else
                text += Escaped(value.value_or(piece.text), quoting);
        }
        if (inQuotes)
            text += '"';
    }
    return text;
}

std::vector<std::string> ProcessorArguments(std::span<const Word> words, const VariableLookup& variables)
{
    const std::string mode = words.size() > 1 ? Retyped(words.subspan(1, 1), variables) : "";
    const std::string letters = sys::UpperCase(mode.substr(0, 2));
    if (letters != "/C" && letters != "/K")
        return {};
    std::vector<std::string> arguments{mode};
    if (words.size() > 2)
        arguments.push_back(Retyped(words.subspan(2), variables));
    return arguments;
}

Argument Joined(Arguments arguments)
{
    // The file name in `> %X%`, with `X` set to `my file`, expands to two arguments and becomes
    // one again here. Only the first gap is left out.
    Argument joined;
    for (const Argument& argument : arguments) {
        if (&argument != &arguments.front())
            joined.text += argument.gap;
        joined.text += argument.text;
        joined.quoted |= argument.quoted;
        joined.verbatim |= argument.verbatim;
        joined.hasWildcard |= argument.hasWildcard;
    }
    return joined;
}

} // namespace quorvan::cmd
