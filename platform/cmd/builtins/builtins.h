// The commands that the processor carries out itself.
#pragma once

#include "platform/cmd/state.h"

namespace quorvan::cmd {

// `words` begins with the command's name. Returns its status; nothing when it is not for a built-in command.
std::optional<int> RunBuiltin(Arguments words, State& state, const Streams& streams);

// Reads `cd..`, `dir/w`, `path=x` and `echo.` as a name and an argument. Other words stay as they are.
std::vector<Argument> DetachFirstArgument(std::vector<Argument> words);

} // namespace quorvan::cmd
