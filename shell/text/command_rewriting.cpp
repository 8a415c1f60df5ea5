#include "shell/text/command_rewriting.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;

struct MoreRule {
    std::string_view found;
    std::string_view replacement;
};

constexpr MoreRule kMoreRules[] = {{"| MORE ", ""}, {"|MORE ", ""}, {"MORE <", "type "}, {"MORE<", "type "}};
constexpr std::string_view kConsoleWords[] = {" CON ", " CON: ", "<CON ", "<CON: "};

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
    if (upper[position] == '|')
        return !before.ends_with('|') && !before.ends_with('^');
    const std::string_view earlier = sys::TrimRight(before);
    return earlier.empty() || earlier.ends_with('&') || earlier.ends_with('|');
}

bool RemoveMore(std::string& command, std::string_view upper)
{
    for (const auto& [found, replacement] : kMoreRules) {
        for (std::size_t at = upper.find(found); at != npos; at = upper.find(found, at + 1)) {
            if (RunsPager(upper, at)) {
                command.replace(at, found.size(), replacement);
                return true;
            }
        }
    }
    return false;
}

} // namespace

TRewrittenCommand RewriteCommand(std::string_view command)
{
    using Refusal = TRewrittenCommand::Refusal;
    const std::string upper = sys::UpperCase(command) + ' ';

    TRewrittenCommand result;
    result.asksZipForHelp = upper == "ZIP ";
    result.text = result.asksZipForHelp ? "zip -help" : command;
    result.moreRemoved = RemoveMore(result.text, upper);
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
