/*
 * Closes the handle once, as Release empties the object first.
 */
#include "platform/system/descriptor.h"

#include <unistd.h>

namespace quorvan::sys {

void Descriptor::Close()
{
    if (*this)
        close(Release());
}

} // namespace quorvan::sys
