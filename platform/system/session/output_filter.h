// libvterm trusts its input: too many arguments, a huge count or a stray C1 code take it outside its buffers, and
// with it the process that holds the user's transcript. This passes on only whole and sane pieces.
#pragma once

#include <string>
#include <string_view>

namespace quorvan::sys {

class OutputFilter {
public:
    // Of a stream that may be cut anywhere. The result never ends inside a character or a sequence.
    std::string Pass(std::string_view output);

private:
    enum class State { Text, Escape, ControlSequence, String };

    void Take(char byte);
    void TakeText(char byte);
    void TakeEscape(char byte);
    void EndControlSequence(char command);

    State FState = State::Text;
    std::string FPending; // the character or the sequence so far, without its introducer
    std::string FLastCharacter;
    std::string FPassed;
};

} // namespace quorvan::sys
