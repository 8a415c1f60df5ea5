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
        FOpen = false;
        FGap += blanks;
    }

    void AddQuoted(std::string_view text, Quoting quoting)
    {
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
        if (!std::exchange(FOpen, true))
            FArguments.push_back({"", std::exchange(FGap, {})});
        return FArguments.back();
    }

    std::vector<Argument> FArguments;
    std::string FGap;
    bool FOpen = false;
};

// A batch file's caller had to quote it, and `del %1` must not take "my file" for two names.
bool IsParameterWithBlanks(const Piece& piece, std::string_view value)
{
    return !piece.variable.empty() && sys::IsDigit(piece.variable[0]) && std::ranges::any_of(value, sys::IsBlank);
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
            if (piece.quoting == Quoting::None && !IsParameterWithBlanks(piece, text))
                list.AddUnquoted(text);
            else
                list.AddQuoted(text, piece.quoting);
        }
    }
    return list.Take();
}

Argument Joined(Arguments arguments)
{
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
