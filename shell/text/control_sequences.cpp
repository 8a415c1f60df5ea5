/*
 * Follows one control sequence from the character behind the escape to its end, keeping its state
 * between calls. The caller calls Begin on an escape and then Take while Open holds; a Rejected
 * character is still the caller's to handle. The numbers of a sequence are gathered on the way and
 * can be read once Take returns Colours.
 */
#include "shell/text/control_sequences.h"

#include "platform/system/text.h"

#include <algorithm>
#include <string_view>

namespace quorvan {
namespace {

constexpr char kBell = '\a';
constexpr char kSgrFinal = 'm';
constexpr std::string_view kStringOpeners = "]PX^_"; // window titles, links and device strings
constexpr int kLargestParameter = 9999;

constexpr bool IsPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

constexpr bool IsIntermediate(char c)
{
    return c >= ' ' && c <= '/';
}

constexpr bool IsFinal(char c)
{
    return c >= '@' && c <= '~';
}

} // namespace

TControlSequence::Step TControlSequence::Take(char c)
{
    // Strings come first because they may hold bytes that are not printable, which would break off
    // any other sequence.
    if (FState == State::String)
        return TakeString(c);
    if (!IsPrintable(c))
        return Close(Step::Rejected);
    return FState == State::Parameters ? TakeParameter(c) : TakeAfterEscape(c);
}

TControlSequence::Step TControlSequence::TakeAfterEscape(char c)
{
    // Only directly behind the escape do '[' and the string openers have their special meaning. In
    // "ESC ( B", the '(' is an intermediate and 'B' closes the sequence.
    const bool first = FState == State::Escape;
    if (first && c == '[') {
        FState = State::Parameters;
        FParameters[0] = 0;
        // One parameter exists from the start, so "ESC[m" reports a single 0, which is a reset.
        FCount = 1;
        FMayBeSgr = true;
    } else if (first && kStringOpeners.find(c) != std::string_view::npos) {
        FState = State::String;
    } else {
        FState = IsIntermediate(c) ? State::Intermediate : State::Closed;
    }
    return Step::Taken;
}

TControlSequence::Step TControlSequence::TakeParameter(char c)
{
    if (IsFinal(c))
        return Close(c == kSgrFinal && FMayBeSgr ? Step::Colours : Step::Taken);

    int& parameter = FParameters[FCount - 1];
    if (sys::IsDigit(c)) {
        // The limit keeps a long run of digits from overflowing the int.
        if (parameter != kNotANumber)
            parameter = std::min(parameter * 10 + (c - '0'), kLargestParameter);
    } else if (c == ':') {
        // A parameter with subparameters, such as "4:3", is void as a whole; its later digits are
        // ignored up to the next ';'.
        parameter = kNotANumber;
    } else if (c == ';' && FCount < kMostParameters) {
        FParameters[FCount++] = 0;
    } else {
        // Private markers such as '?' end up here, and so does a ';' when the array is full. The
        // sequence is still followed to its final character, but an 'm' then changes no colours.
        FMayBeSgr = false;
    }
    return Step::Taken;
}

// The string terminator is a sequence of its own. A line end breaks off a string that never ends, which would
// otherwise swallow the next prompt.
TControlSequence::Step TControlSequence::TakeString(char c)
{
    if (c == kEscape || c == '\r' || c == '\n')
        return Close(Step::Rejected);
    return c == kBell ? Close(Step::Taken) : Step::Taken;
}

TControlSequence::Step TControlSequence::Close(Step step)
{
    FState = State::Closed;
    return step;
}

} // namespace quorvan
