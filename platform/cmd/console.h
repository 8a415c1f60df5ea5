// The session's text screen, which is the processor's controlling terminal. There may be none.
#pragma once

#include "platform/system/descriptor.h"
#include "platform/system/result.h"

#include <termios.h>

namespace quorvan::cmd {

// While it lives, the processor lends the terminal's foreground to a job, provided that it had it.
class ForegroundLoan {
public:
    ForegroundLoan();
    ~ForegroundLoan();
    ForegroundLoan(const ForegroundLoan&) = delete;
    ForegroundLoan& operator=(const ForegroundLoan&) = delete;

    void GiveToOwnGroup() const;

    // For a job that was ended before it could put them back itself, and the screen with them.
    void RestoreModes() const;

private:
    sys::Descriptor FTerminal;
    termios FModes{};
};

// Of the console: what the user types, up to Ctrl-Z or Ctrl-D.
sys::Result<std::string> ReadDevice(std::string_view device);

void DiscardConsoleInput();

// For the child that is about to become the program. A few everyday ones use the console only when their standard
// handles are a terminal, or their environment tells them to.
void PointProgramToConsole(std::string_view name);

} // namespace quorvan::cmd
