// The files that an argument of a built-in command stands for.
#pragma once

#include "platform/cmd/builtins/call.h"
#include "platform/cmd/wildcards.h"

namespace quorvan::cmd {

// For a built-in command, wildcards also count in double quotes: `del "my file*"`.
bool IsPattern(const Argument& argument);

enum class Select { Files, FilesAndDirectories }; // what a pattern matches; a plain name is taken as it is

// The host's paths of entries that exist. When there is none, the call has failed and said so.
std::vector<std::string> SelectFiles(Call& call, const Argument& argument, sys::Access access, Select select);

// The name that `*.bak` or `x??.*` makes of `name`.
std::string ApplyMask(std::string_view mask, std::string_view name);

} // namespace quorvan::cmd
