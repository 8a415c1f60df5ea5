// The arguments that a program gets: wildcards expanded, and paths in the host's form.
#pragma once

#include "platform/cmd/programs.h"

namespace quorvan::cmd {

std::vector<std::string> ProgramArguments(const Program& program, Arguments arguments,
                                          const sys::DriveTable& drives);

// Only a pattern that begins with a dot finds hidden entries.
bool HiddenFrom(std::string_view pattern, std::string_view name);

} // namespace quorvan::cmd
