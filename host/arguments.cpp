/*
 * Turns the helper's argument list into a HelperCommandLine, and a start directory into parameters
 * for the command processor. ParseCommandLine gives nothing for a wrong count or a zero semaphore
 * or block. AsksForLog and UsageText do without a parsed line, so they can be used when parsing
 * fails.
 */
#include "host/arguments.h"

#include "platform/system/command_quoting.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quorvan::host {

namespace {

// The order must match HelperCommandLine::Parameters, with the program's path in front.
// kProcessHandle is counted but not read.
enum Argument : std::size_t {
    kOwnPath,
    kCommandProcessor,
    kHevToHelper,
    kHevToEditor,
    kSharedBlock,
    kInstanceString,
    kProcessHandle,
    kLogOption,
    kDirectory,
    kArgumentCount,
};

// 0 for what is no number or is too large.
std::uint32_t ParseToken(const std::string& text)
{
    constexpr int kBaseFromPrefix = 0;
    // Base 0 goes by the prefix, so "0X0000001F" gives 31 and plain digits are decimal.
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, kBaseFromPrefix);
    return value <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(value) : 0;
}

std::string InQuotes(std::string_view name)
{
    const std::string word = sys::QuoteWord(name);
    // A word that QuoteWord has quoted already gets no second pair.
    return word.starts_with('"') ? word : '"' + word + '"';
}

} // namespace

std::optional<HelperCommandLine> ParseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.size() != kArgumentCount)
        return std::nullopt;
    HelperCommandLine line{
        .commandProcessor = arguments[kCommandProcessor],
        .hevToHelper = ParseToken(arguments[kHevToHelper]),
        .hevToEditor = ParseToken(arguments[kHevToEditor]),
        .sharedBlock = ParseToken(arguments[kSharedBlock]),
        .instanceString = arguments[kInstanceString],
        .log = AsksForLog(arguments),
        .startDirectory = arguments[kDirectory] == kNoDirectory ? std::string() : arguments[kDirectory],
    };
    // ParseToken's 0 for a bad number ends up here as well.
    if (line.hevToHelper == 0 || line.hevToEditor == 0 || line.sharedBlock == 0)
        return std::nullopt;
    return line;
}

bool AsksForLog(const std::vector<std::string>& arguments)
{
    return std::ranges::find(arguments, kLogSwitch) != arguments.end();
}

std::string UsageText(std::size_t argumentCount)
{
    return "Quorvan 0.90 vintrel\n"
           "This program cannot be used stand alone. It can only be executed by Quorvan\n"
           "1st parameter: name of the commandline exe file; 2nd/3rd: decimal semaphore IDs;\n"
           "4th: decimal shared data pointer or handle; 5th: instance number; 6th: quorvan process handle\n"
           "argcount: " +
           std::to_string(argumentCount) + '\n';
}

std::vector<std::string> ProcessorArguments(std::string_view startDirectory)
{
    if (startDirectory.empty())
        return {};
    const std::string drive(sys::DriveOf(startDirectory));
    const std::string changeDrive = drive.empty() ? "" : drive + " & ";
    // A plain cd does not switch drives, so the drive comes first as its own command: C:\work
    // gives "C: & cd "\work"" behind /K.
    return {"/K", '"' + changeDrive + "cd " + InQuotes(startDirectory.substr(drive.size())) + '"'};
}

} // namespace quorvan::host
