/*
 * Turns the program's arguments into the mode and the first line to run. Text attached to the
 * mode, as in `/cdir`, goes in front of the other arguments, and CommandText makes one line of
 * them. A first argument that begins with neither /K nor /C gives no options.
 */
#include "platform/cmd/processor.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

namespace quorvan::cmd {

namespace {

// Whoever split the text into several arguments has removed their quotes.
std::string Requoted(const std::string& argument)
{
    // An argument made up of signs, such as `&&` or `2>&1`, stays an operator, while `a&b` is
    // quoted.
    const bool isOperator = !argument.empty() && sys::Trim(argument, "&|<>12").empty();
    const bool needsQuotes = argument.empty() || argument.find_first_of(" \t&|<>^'") != std::string::npos;
    return needsQuotes && !isOperator ? '"' + argument + '"' : argument;
}

std::string CommandText(std::vector<std::string> arguments)
{
    if (arguments.empty())
        return {};
    // The last quote need not end the text: `"dir" /w` becomes `dir /w`.
    if (arguments[0].starts_with('"')) {
        std::string text = sys::Join(arguments, " ").substr(1);
        if (const std::size_t last = text.rfind('"'); last != std::string::npos)
            text.erase(last, 1);
        return text;
    }
    // A sole argument is the whole line already, and quotes around it would make it one word.
    if (arguments.size() > 1) {
        for (std::string& argument : arguments)
            argument = Requoted(argument);
    }
    return sys::Join(arguments, " ");
}

} // namespace

std::optional<Options> ReadOptions(std::span<const std::string> arguments)
{
    Options options;
    options.echoInput =
        arguments.empty() || !sys::StartsWithIgnoringCase(sys::SplitPath(arguments[0]).name, "4os2");
    if (arguments.size() < 2)
        return options;

    const std::string mode = sys::UpperCase(arguments[1].substr(0, 2));
    if (mode != "/K" && mode != "/C")
        return std::nullopt;
    options.stay = mode == "/K";

    std::vector<std::string> text(arguments.begin() + 2, arguments.end());
    if (const std::string_view attached = sys::TrimLeft(std::string_view(arguments[1]).substr(2));
        !attached.empty())
        text.emplace(text.begin(), attached);
    options.firstLine = CommandText(std::move(text));
    return options;
}

} // namespace quorvan::cmd
