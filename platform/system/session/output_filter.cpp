#include "platform/system/session/output_filter.h"

#include "platform/system/text.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

namespace quorvan::sys {

namespace {

constexpr char kEscape = '\033';
constexpr char kCancel = '\030';
constexpr char kDelete = '\177';
constexpr std::string_view kStringIntroducers = "]PX^_";
constexpr std::string_view kPrivateMarks = "<=>?";
constexpr std::string_view kReplacementCharacter = "\uFFFD";
constexpr std::string_view kFirstAfterControls = "\u00A0";
constexpr std::string_view kRestoreCursor = "8";
// Does nothing, but like every control sequence it ends by bringing the cursor onto the screen.
constexpr std::string_view kConfineCursor = "\033[?0l";

constexpr std::size_t kLongestSequence = 128;
constexpr std::size_t kMostArguments = 15;
constexpr int kLargestArgument = 9999;

constexpr char kRepeat = 'b';
constexpr char kSetColumnMargins = 's';

bool IsControl(char byte)
{
    return IsAscii(byte) && (byte < ' ' || byte == kDelete);
}

bool IsIntermediate(char byte)
{
    return byte >= ' ' && byte < '0';
}

// 0 for ASCII, 1 for a byte that continues a character, else the length of the character that it begins.
std::size_t LeadingOnes(char byte)
{
    return static_cast<std::size_t>(std::countl_one(static_cast<unsigned char>(byte)));
}

// Those with "#" make rows of double size. To libvterm an introducer is one even behind an intermediate, and the
// text that follows would become a sequence that nobody has checked.
bool IsSafeEscape(std::string_view sequence)
{
    const char last = sequence.back();
    const bool introduces = last == '[' || kStringIntroducers.find(last) != std::string_view::npos;
    return IsAscii(last) && sequence.size() <= 2 && sequence.front() != '#' && !introduces;
}

// Of what stands between ESC [ and the command; nothing unless it is well formed and within bounds.
std::optional<std::vector<int>> ArgumentsOf(std::string_view text)
{
    if (text.find_first_of(kPrivateMarks) == 0)
        text.remove_prefix(1);
    if (!text.empty() && IsIntermediate(text.back()))
        text.remove_suffix(1);
    std::vector<int> arguments{0};
    for (const char c : text) {
        if (IsDigit(c))
            arguments.back() = arguments.back() * 10 + (c - '0');
        else if (c == ';' || c == ':')
            arguments.push_back(0);
        else
            return std::nullopt;
        if (arguments.back() > kLargestArgument || arguments.size() > kMostArguments)
            return std::nullopt;
    }
    return arguments;
}

} // namespace

std::string OutputFilter::Pass(std::string_view output)
{
    for (const char byte : output)
        Take(byte);
    return std::exchange(FPassed, {});
}

void OutputFilter::Take(char byte)
{
    if (byte == kEscape || byte == kCancel || FPending.size() > kLongestSequence) {
        FState = byte == kEscape ? State::Escape : State::Text;
        FPending.clear();
    } else if (FState == State::String) {
        // Titles and the like have nowhere to go. A line end also ends one, or a stray byte would hide all output.
        if (byte == '\a' || byte == '\n')
            FState = State::Text;
    } else if (IsControl(byte)) {
        FPassed += byte;
    } else if (FState == State::Text) {
        TakeText(byte);
    } else if (FState == State::Escape) {
        TakeEscape(byte);
    } else if (byte >= ' ' && byte < '@') {
        FPending += byte;
    } else {
        EndControlSequence(byte);
    }
}

void OutputFilter::TakeText(char byte)
{
    if (!FPending.empty() && LeadingOnes(byte) != 1) {
        FPassed += kReplacementCharacter;
        FPending.clear();
    }
    FPending += byte;
    if (FPending.size() < LeadingOnes(FPending.front()))
        return;
    const bool printable = IsAscii(byte) || (IsUtf8(FPending) && FPending >= kFirstAfterControls);
    FLastCharacter = printable ? FPending : kReplacementCharacter;
    FPassed += FLastCharacter;
    FPending.clear();
}

void OutputFilter::TakeEscape(char byte)
{
    if (IsIntermediate(byte)) {
        FPending += byte;
        return;
    }
    const std::string sequence = std::exchange(FPending, {}) + byte;
    if (sequence == "[") {
        FState = State::ControlSequence;
    } else if (sequence.find_first_of(kStringIntroducers) == 0) {
        FState = State::String;
    } else {
        FState = State::Text;
        if (IsSafeEscape(sequence))
            FPassed += kEscape + sequence;
        if (sequence == kRestoreCursor)
            FPassed += kConfineCursor;
    }
}

void OutputFilter::EndControlSequence(char command)
{
    FState = State::Text;
    const std::string text = std::exchange(FPending, {});
    const std::optional<std::vector<int>> arguments = ArgumentsOf(text);
    if (!arguments || !IsAscii(command) || command == kSetColumnMargins)
        return;
    if (command != kRepeat) {
        FPassed += "\033[" + text + command;
        return;
    }
    for (int count = std::max(arguments->front(), 1); count > 0; --count)
        FPassed += FLastCharacter;
}

} // namespace quorvan::sys
