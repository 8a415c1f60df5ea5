/*
 * Converts between a check list and a number in which item i stands for bit i: items 0 and 2
 * checked give 1 + 4 = 5.
 */
#include "app/CheckLB.h"

namespace quorvan {

void SetCheckListMask(int mask, TCheckListBox& list)
{
    // Bits past the last item are dropped.
    for (int i = 0; i < list.Count(); ++i)
        list.SetState(i, mask >> i & 1 ? cbChecked : cbUnchecked);
}

int GetCheckListMask(const TCheckListBox& list)
{
    int mask = 0;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetState(i) == cbChecked)
            mask |= 1 << i;
    }
    return mask;
}

} // namespace quorvan
