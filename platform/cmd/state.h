// What lasts from one command to the next, apart from the environment.
#pragma once

#include "platform/cmd/command_input.h"
#include "platform/system/drive_table.h"

namespace quorvan::cmd {

struct State {
    sys::DriveTable drives;
    CommandInput input{STDIN_FILENO};
    bool echo = true; // whether a batch file shows its lines
    bool verify = false;
    int status = kSuccess; // of the last command
    bool exiting = false;
};

} // namespace quorvan::cmd
