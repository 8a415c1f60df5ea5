// Starting a child whose signals are as new, and which inherits no descriptor but the standard three.
#pragma once

#include "platform/system/processes.h"

#include <functional>

namespace quorvan::sys {

// All in the host's form.
struct SpawnRequest {
    std::vector<std::string> command;   // the program and its arguments
    std::vector<std::string> variables; // NAME=value, in place of the inherited ones of those names
    std::string console; // if given, the child leads a new session and has this as its standard handles
};

// The list that exec takes, which ends with a null pointer.
std::vector<char*> PointersTo(const std::vector<std::string>& texts);

// From a program and arguments as Quorvan spells them. A bare name is one of the program directory.
Result<std::vector<std::string>> HostCommand(std::string_view program, const std::vector<std::string>& arguments);

Result<ProcessId> Spawn(const SpawnRequest& request);

// In a session of its own, without a terminal. The caller need not wait for it; `ended` learns how it ended, on a
// thread of its own.
Status SpawnDetached(std::vector<std::string> command, std::function<void(const ProgramEnd&)> ended = {});

} // namespace quorvan::sys
