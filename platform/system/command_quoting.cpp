/*
 * Turns names into words of a command line and back, for two kinds of shell. QuoteWord and
 * UnquoteWord share one set of rules, so a change to the escapes of one needs the same change in
 * the other. IsPlain decides whether a name can go without quotes.
 */
#include "platform/system/command_quoting.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::sys {

namespace {

constexpr std::string_view kMeaningfulAnywhere = "&|<>^%\"'*?";
constexpr std::string_view kMeaningfulAtStart = "-+@~";
constexpr std::string_view kMeaningfulNames[] = {"con", "con:", "nul", "nul:"};

// True for `/x` and `/x/y`, but not for `/bin`, which has a longer first name.
bool LooksLikeSwitch(std::string_view name)
{
    return name.size() >= 2 && name[0] == '/' && (name.size() == 2 || name[2] == '/');
}

bool IsPlain(std::string_view name)
{
    // IsAscii comes first because char may be signed, and a byte beyond ASCII would then be
    // negative and count as a blank.
    const auto isMeaningful = [](char c) {
        return (IsAscii(c) && c <= ' ') || kMeaningfulAnywhere.find(c) != std::string_view::npos;
    };
    const auto isName = [name](std::string_view other) { return EqualIgnoringCase(name, other); };
    return !name.empty() && kMeaningfulAtStart.find(name[0]) == std::string_view::npos && !LooksLikeSwitch(name) &&
           std::ranges::none_of(name, isMeaningful) && std::ranges::none_of(kMeaningfulNames, isName);
}

} // namespace

// `a"b` becomes `"a"^""b"`: the quotes close, ^ escapes the inner one, and the quotes open again.
std::string QuoteWord(std::string_view name)
{
    if (IsPlain(name))
        return std::string(name);
    // A double quote can only be escaped outside double quotes.
    return '"' + ReplaceAll(ReplaceAll(name, "%", "%%"), "\"", "\"^\"\"") + '"';
}

std::string QuoteFileName(std::string_view name)
{
    const bool likeOption = name.starts_with('-') || name.starts_with('+');
    return QuoteWord((likeOption ? ".\\" : "") + std::string(name));
}

std::string UnquoteWord(std::string_view word)
{
    std::string name;
    bool quoted = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string_view rest = word.substr(i + 1);
        if (word[i] == '"') {
            quoted = !quoted;
        } else if (const std::size_t mate = !quoted && word[i] == '\'' ? rest.find('\'') : rest.npos;
                   mate != rest.npos) {
            // Text between single quotes is taken literally, even % and ^; a single quote without
            // a mate stands for itself.
            name += rest.substr(0, mate);
            i += mate + 1;
        } else if ((word[i] == '%' && rest.starts_with('%')) || (word[i] == '^' && !quoted && !rest.empty())) {
            name += word[++i];
        } else {
            name += word[i];
        }
    }
    return name;
}

std::string QuoteForShell(std::string_view word)
{
    constexpr std::string_view kPlainSigns = "_-+./:,@%=";
    const auto isPlain = [=](char c) {
        return !IsAscii(c) || IsLetter(c) || IsDigit(c) || kPlainSigns.find(c) != std::string_view::npos;
    };
    if (!word.empty() && std::ranges::all_of(word, isPlain) && !word.starts_with('='))
        return std::string(word);
    // `it's` becomes `'it'\''s'`, and an empty word becomes `''`.
    return '\'' + ReplaceAll(word, "'", "'\\''") + '\'';
}

} // namespace quorvan::sys
