/*
 * Looks up targets by name, cuts arbitrary input into bytes and steps, and turns a broken
 * invariant into a std::logic_error. The Take functions shorten the caller's view, so the order of
 * the calls decides which byte means what. What they return as data still points into the input,
 * which must outlive it.
 */
#include "fuzz/fuzzing.h"

#include <algorithm>
#include <stdexcept>

namespace quorvan::fuzz {
namespace {

constexpr Target kTargets[] = {
    {"command_line", FuzzCommandLine},     {"directory_batch", FuzzDirectoryBatch}, {"font_list", FuzzFontList},
    {"output_history", FuzzOutputHistory}, {"program_file", FuzzProgramFile},       {"text_file", FuzzTextFile},
    {"text_screen", FuzzTextScreen},       {"transcript", FuzzTranscript},
};

constexpr char kStepMark = '\xFF';

std::string Excerpt(std::string_view text, std::size_t place)
{
    constexpr std::size_t kAround = 30;
    return '"' + std::string(text.substr(place - std::min(place, kAround), 2 * kAround)) + '"';
}

} // namespace

void Stage::ResetFontList() const
{
    // Targets share one stage, so a target that overwrites this file has to put it back for the
    // next input.
    programs.Write(kFontFile, "System VIO 6*2\r\n");
}

const Target* FindTarget(std::string_view name)
{
    const Target* found = std::ranges::find(kTargets, name, &Target::name);
    return found == std::end(kTargets) ? nullptr : found;
}

void Require(bool holds, std::string_view invariant)
{
    if (!holds)
        throw std::logic_error("Not true: " + std::string(invariant));
}

void RequireEqual(std::string_view actual, std::string_view expected, std::string_view invariant)
{
    if (actual == expected)
        return;
    // When one text is the start of the other, the place is the shorter one's length. Excerpt can
    // still cut there: for place 100 it begins at byte 70, for place 10 at byte 0.
    const auto place = static_cast<std::size_t>(std::ranges::mismatch(actual, expected).in1 - actual.begin());
    Require(false, std::string(invariant) + ". Around byte " + std::to_string(place) + " stands\n" +
                       Excerpt(actual, place) + " in place of\n" + Excerpt(expected, place));
}

std::uint8_t TakeByte(std::string_view& input)
{
    if (input.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(input.front());
    input.remove_prefix(1);
    return byte;
}

Step TakeStep(std::string_view& input)
{
    // The bytes 61 62 FF 52 05 63 give the data "ab", the action 'R' and the number 5, and leave
    // "c". Without an FF all of the input is data, and action and number are 0.
    const std::string_view data = input.substr(0, input.find(kStepMark));
    input.remove_prefix(std::min(data.size() + 1, input.size()));
    return {data, static_cast<char>(TakeByte(input)), TakeByte(input)};
}

std::string VisibleCharacters(std::string_view text)
{
    std::string visible(text);
    // As unsigned, the bytes of UTF-8 characters lie above the blank and stay.
    std::erase_if(visible, [](unsigned char c) { return c <= ' '; });
    return visible;
}

} // namespace quorvan::fuzz
