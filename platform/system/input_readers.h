// Who reads what the command processor relays. The processor passes its own input on to the programs of a command
// through a pipe of its own, and Linux shows exactly who waits for that pipe, so the window sends a line only when
// somebody will take it, and text that nobody reads stays in the window. It shows as well who waits for the
// session's terminal, where passwords and editors are asked for.
#pragma once

#include "platform/system/processes.h"
#include "platform/system/terminal.h"

#include <memory>
#include <string>
#include <string_view>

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
    // Whether the processor runs no program and polls its own input for the next command. Programs that a command
    // left in the background are no longer its own.
    bool ProcessorAwaitsCommand();

    // Whether the processor runs a command at all. At its prompt it has no child; while it runs another processor
    // that shows a prompt of its own, it has.
    bool CommandRuns() const;

    // Right after CommandWaits said yes for a reader that waits in a read of the relayed input, the bytes may go
    // straight to it, which spares the processor a turn. False when they have not gone, and should take the road
    // through the processor.
    bool GiveToReader(std::string_view bytes);
    // To be told before anything is written to the processor's input. Until then the relay has a writer of ours,
    // so that its reader sees no end, and the processor is taken to hold nothing of what it was given.
    void ProcessorGetsInput();

private:
    struct Cache;
    ProcessId FProcessor;
    std::unique_ptr<Cache> FCache;
};

// What a program of the running command waits for on the session's terminal.
enum class TerminalWait {
    Nothing,
    Line,   // a line, which the terminal edits: a question, with or without echo
    Screen, // keys one by one: the program draws on the terminal, as an editor does
};

struct TerminalQuestion {
    TerminalWait wait = TerminalWait::Nothing;
    TerminalModes modes;
    std::string line; // UTF-8: the terminal's line up to its cursor, as the program wrote it
    // The same while one read waits, and another when the program reads again. Empty for a screen.
    std::string asker;

    bool operator==(const TerminalQuestion& other) const
    {
        return wait == other.wait && modes.echo == other.modes.echo && line == other.line && asker == other.asker;
    }
};

class TerminalReaders {
public:
    TerminalReaders(ProcessId processor, std::shared_ptr<Terminal> terminal);
    ~TerminalReaders();
    TerminalReaders(const TerminalReaders&) = delete;
    TerminalReaders& operator=(const TerminalReaders&) = delete;

    // A process of the command, the processor among them, blocked in reading the terminal, or in a poll, select
    // or epoll that includes it. One that cannot be looked into, as under sudo, is taken to ask for a line when
    // the terminal reads lines without echo, and to draw on it when the terminal passes keys one by one; with the
    // usual modes it may as well be busy, and is not taken to wait.
    TerminalQuestion Ask() const;
    // What stands on the terminal's line from before is no question of the command that begins now.
    void BeginCommand() const;

private:
    ProcessId FProcessor;
    std::shared_ptr<Terminal> FTerminal;
};

} // namespace quorvan::sys
