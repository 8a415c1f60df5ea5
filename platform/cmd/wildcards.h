// Which entries a typed pattern finds. Only one that begins with a dot finds hidden entries.
#pragma once

#include "platform/system/host_listing.h"

namespace quorvan::cmd {

// For built-in commands, `name.*` also finds `name`. For a Linux program it does not: to whoever types
// `rm -r *.*`, that is not everything.
enum class WildcardUse { Builtin, Program };

sys::NameFilter WildcardFilter(std::string_view pattern, WildcardUse use = WildcardUse::Builtin);

} // namespace quorvan::cmd
