#include "features/command_line.h"

#include "platform/system/command_quoting.h"
#include "platform/system/text.h"

#include <algorithm>
#include <utility>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kWordEnds = " \t&|<>";

constexpr std::string_view kDuplications[] = {"2>&1", "1>&2", ">&2"};
constexpr std::string_view kRedirections[] = {"2>", "1>", ">", "<"};

template <class Signs>
std::size_t SignLength(std::string_view text, const Signs& signs)
{
    const auto* sign = std::ranges::find_if(signs, [text](std::string_view s) { return text.starts_with(s); });
    return sign == std::end(signs) ? 0 : sign->size();
}

struct TWordExtent {
    std::size_t length = 0;
    bool inQuotes = false;
};

TWordExtent MeasureWord(std::string_view text)
{
    TWordExtent word;
    for (std::size_t& i = word.length; i < text.size(); ++i) {
        if (text[i] == '"')
            word.inQuotes = !word.inQuotes;
        else if (word.inQuotes)
            continue;
        else if (kWordEnds.find(text[i]) != npos)
            break;
        else if (text[i] == '^' && i + 1 < text.size())
            ++i;
        else if (const std::size_t mate = text[i] == '\'' ? text.find('\'', i + 1) : npos; mate != npos)
            i = mate;
    }
    return word;
}

void AddWord(TSimpleCommand& command, std::string_view word)
{
    if (command.name.empty())
        command.name = word;
    else if (!command.redirected)
        command.arguments = {command.arguments.empty() ? word.begin() : command.arguments.begin(), word.end()};
}

} // namespace

TCommandLine SplitCommandLine(std::string_view line)
{
    TCommandLine result;
    result.commands.emplace_back();
    bool fileExpected = false;
    for (std::size_t length = 0; !line.empty(); line.remove_prefix(length)) {
        TSimpleCommand& command = result.commands.back();
        if ((length = SignLength(line, kDuplications))) {
            command.redirected = true;
        } else if ((length = SignLength(line, kRedirections))) {
            command.redirected = fileExpected = true;
        } else if (const TWordExtent word = MeasureWord(line); (length = word.length)) {
            if (length == line.size()) {
                result.lastWord = line;
                result.endsInCommandName = command.name.empty() && !fileExpected;
                result.endsInQuotes = word.inQuotes;
            }
            if (!std::exchange(fileExpected, false))
                AddWord(command, line.substr(0, length));
        } else {
            length = 1;
            if (!sys::IsBlank(line[0]))
                result.commands.emplace_back();
        }
    }
    if (result.lastWord.empty()) {
        result.lastWord = line;
        result.endsInCommandName = result.commands.back().name.empty() && !fileExpected;
    }
    return result;
}

bool IsCommand(const TSimpleCommand& command, std::string_view name)
{
    return sys::EqualIgnoringCase(command.name, name);
}

bool IsChangeDirectory(const TSimpleCommand& command)
{
    return IsCommand(command, "CD") || IsCommand(command, "CHDIR");
}

std::string QuoteFileNameAfter(std::string_view before, std::string_view name)
{
    const std::string word = sys::QuoteFileName(name);
    return word.starts_with('"') && SplitCommandLine(before).endsInQuotes ? word.substr(1, word.size() - 2) : word;
}

} // namespace quorvan
