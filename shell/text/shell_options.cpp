/*
 * Turns the command line into a TShellOptions, taking the arguments in order, so that a later one
 * overrides an earlier one for the same field. Plain switches are compared whole, those with a
 * number go through the table kNumberOptions, and what is left counts as the start directory if it
 * looks like a drive path.
 */
#include "shell/text/shell_options.h"

#include "editor/orvforms.h"
#include "editor/text/code_pages.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr std::size_t kLongestValue = 199;
constexpr std::string_view kNameKey = "/NAME:";

struct NumberOption {
    std::string_view key;
    // Null in logName means that the value is not logged.
    int TShellOptions::*field;
    const char* logName;
};

constexpr NumberOption kNumberOptions[] = {
    {"/LEFT:", &TShellOptions::StartLeft, nullptr},
    {"/WIDTH:", &TShellOptions::StartWidth, nullptr},
    {"/HEIGHT:", &TShellOptions::StartHeight, nullptr},
    {"/TOP:", &TShellOptions::StartTop, "STARTTOP:"},
    {"/COLOR:", &TShellOptions::FCOLORNUMBER, "FCOLORNUMBER:"},
};

bool TakeNumber(TShellOptions& options, std::string_view upper)
{
    for (const auto& [key, field, logName] : kNumberOptions) {
        if (!upper.starts_with(key))
            continue;
        // A value that does not parse leaves the field as it was, yet the argument counts as
        // taken.
        options.*field = sys::ParseInt(upper.substr(key.size(), kLongestValue)).value_or(options.*field);
        if (logName)
            LogWriteln(logName + std::to_string(options.*field));
        return true;
    }
    return false;
}

// The name becomes part of a file's name, and of the command that runs that file.
std::string SessionName(std::string name)
{
    // Each unfit character becomes one underscore, so "A:B" gives "A_B" and the length stays the
    // same.
    constexpr std::string_view kUnfit = "\\/:*?\"<>|";
    std::ranges::replace_if(
        name, [&](char c) { return kUnfit.find(c) != std::string_view::npos; }, '_');
    return name;
}

} // namespace

std::string TShellOptions::HistoryName(int instanceNumber) const
{
    if (!FSessionName.empty())
        return "history_" + FSessionName;
    return instanceNumber == 1 ? "history_default" : "history_instance" + std::to_string(instanceNumber);
}

TShellOptions ParseShellOptions(const std::vector<std::string>& arguments)
{
    TShellOptions options;
    int number = 0;
    for (const std::string& argument : arguments) {
        // Keys match in either case. The session name is cut from this upper-cased copy, while the
        // start directory keeps the spelling that was given.
        const std::string upper = UpperCase850(argument);
        LogWriteln("Paramcount " + std::to_string(++number) + ": " + upper);
        if (upper == "/4OS2")
            options.Use4OS2 = true;
        else if (upper == "/NOHELPER")
            options.FUseHelper = false;
        else if (upper == "-LOG")
            options.FHelperLog = true;
        else if (upper.starts_with(kNameKey))
            options.FSessionName = SessionName(upper.substr(kNameKey.size(), kLongestValue));
        else if (!TakeNumber(options, upper) && upper.find(":\\", 1) == 1)
            options.FStartDirectory = argument;
    }
    return options;
}

} // namespace quorvan
