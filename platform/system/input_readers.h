// Who reads what the command processor relays. The processor passes its own input on to the programs of a command
// through a pipe of its own, and Linux shows exactly who waits for that pipe, so the window sends a line only when
// somebody will take it, and text that nobody reads stays in the window.
#pragma once

#include "platform/system/processes.h"

#include <memory>

namespace quorvan::sys {

// Asked thousands of times a second while text waits, and never at a prompt.
class InputReaders {
public:
    // `processor` is the command processor, which relays its standard input to what it runs.
    explicit InputReaders(ProcessId processor);
    ~InputReaders();
    InputReaders(const InputReaders&) = delete;
    InputReaders& operator=(const InputReaders&) = delete;

    // Whether a process of the running command waits now for the relayed input: blocked in reading it, or in a
    // poll, select or epoll that includes it. A process that cannot be looked into, such as one that runs as
    // another user, counts as waiting, as it would on a terminal. So does the processor itself while it waits for
    // an answer to a question of its own. Never while the processor still passes on what it was given.
    bool CommandWaits();

private:
    struct Cache;
    ProcessId FProcessor;
    std::unique_ptr<Cache> FCache;
};

} // namespace quorvan::sys
