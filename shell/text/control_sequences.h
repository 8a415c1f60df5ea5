// Finds the end of a terminal's control sequence, one character at a time, so that it may span several reads.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace quorvan {

inline constexpr char kEscape = '\x1B';

class TControlSequence {
public:
    static constexpr int kNotANumber = -1;

    enum class Step {
        Taken,    // the character belongs to the sequence
        Colours,  // it has ended an SGR sequence, whose parameters are ready
        Rejected, // the sequence has broken off, and the character is text again
    };

    bool Open() const { return FState != State::Closed; }
    void Begin() { FState = State::Escape; }
    Step Take(char c);

    // An empty parameter is 0.
    std::span<const int> Parameters() const { return {FParameters.data(), FCount}; }

private:
    static constexpr std::size_t kMostParameters = 32;

    enum class State { Closed, Escape, Intermediate, Parameters, String };

    Step TakeAfterEscape(char c);
    Step TakeParameter(char c);
    Step TakeString(char c);
    Step Close(Step step);

    State FState = State::Closed;
    std::array<int, kMostParameters> FParameters{};
    std::size_t FCount = 0;
    bool FMayBeSgr = false;
};

} // namespace quorvan
