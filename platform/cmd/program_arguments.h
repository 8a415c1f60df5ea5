// The arguments that a program gets: wildcards expanded, and paths in the host's form.
#pragma once

#include "platform/cmd/programs.h"

namespace quorvan::cmd {

std::vector<std::string> ProgramArguments(const Program& program, Arguments arguments,
                                          const sys::DriveTable& drives);

} // namespace quorvan::cmd
