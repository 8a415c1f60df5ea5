// A check list as a set of bits, with item 0 as the lowest.
#pragma once

#include "platform/toolkit/widgets.h"

namespace quorvan {

void SetCheckListMask(int mask, TCheckListBox& list);
int GetCheckListMask(const TCheckListBox& list); // the third state counts as off

} // namespace quorvan
