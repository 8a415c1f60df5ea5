// The processor's own input, which carries commands and, in between, what the user types for a running program.
#pragma once

#include "platform/cmd/streams.h"

#include <poll.h>

namespace quorvan::cmd {

class CommandInput {
public:
    explicit CommandInput(int handle) : FHandle(handle) {}

    // Without its line end. Nothing after an interrupt, and at the end.
    std::optional<std::string> ReadLine();
    // The same for an answer that the processor asks for while a command runs.
    std::optional<std::string> ReadAnswer();
    bool AtEnd() const { return FEnded && FUnread.empty(); }
    bool IsTerminal() const { return isatty(FHandle); }

private:
    friend class InputRelay;

    void ReadMore();
    std::string TakeLine();

    int FHandle;
    std::string FUnread;
    bool FEnded = false;
};

// Feeds the input to a program through a pipe, and afterwards puts back what the program did not read.
class InputRelay {
public:
    InputRelay(CommandInput& input, Pipe pipe);
    ~InputRelay();
    InputRelay(const InputRelay&) = delete;
    InputRelay& operator=(const InputRelay&) = delete;

    int ProgramHandle() const { return FPipe.reading.Get(); }

    // Passes on what it can, and then sleeps as WaitForEvent does. True when new input has come.
    bool PassOnAndWait();

private:
    void TakeInput();

    CommandInput& FInput;
    Pipe FPipe;
    std::string FOutgoing;
    bool FTookEndMark = false;
};

} // namespace quorvan::cmd
