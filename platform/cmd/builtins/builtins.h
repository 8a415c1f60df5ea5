// The commands that the processor carries out itself.
#pragma once

#include "platform/cmd/state.h"

namespace quorvan::cmd {

// `words` begins with the command's name. `mkdir -p` is not built in where the host has such a program.
bool IsBuiltin(Arguments words, const sys::DriveTable& drives);

// The command as it was written, for a processor that START runs: its words, the name first, and the variables
// that they name.
struct WrittenCommand {
    std::span<const Word> words;
    VariableLookup variables;
};

// Only for words that are. Returns the command's status.
int RunBuiltin(Arguments words, State& state, const Streams& streams, const WrittenCommand& written);

// Reads `cd..`, `dir/w`, `path=x` and `echo.` as a name and an argument. Other words stay as they are.
std::vector<Argument> DetachFirstArgument(std::vector<Argument> words);

} // namespace quorvan::cmd
