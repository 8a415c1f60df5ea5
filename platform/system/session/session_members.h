#pragma once

#include "platform/system/processes.h"

namespace quorvan::sys {

// Ends every process of the leader's session but the leader. They are hung up on first, so that an editor can save
// and a build can remove what it has half written; those that stay are killed.
void EndSessionMembers(ProcessId leader);

} // namespace quorvan::sys
