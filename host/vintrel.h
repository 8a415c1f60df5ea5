// vintrel runs the command processor of one shell session on the session's pipes, and reports its start and end.
#pragma once

#include <string>
#include <vector>

namespace quorvan::host {

// The arguments begin with the program's own path. No failure is told but in the log.
void RunVintrel(const std::vector<std::string>& arguments);

} // namespace quorvan::host
