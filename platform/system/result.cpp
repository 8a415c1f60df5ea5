/*
 * Words a Status for the user: four codes get a sentence of this layer's own, and the standard
 * library describes the rest, 0 included.
 */
#include "platform/system/result.h"

#include <system_error>

namespace quorvan::sys {

std::string Status::Text() const
{
    switch (FCode) {
    case kErrorNoDrive: return "No such drive";
    case kErrorAmbiguousName: return "The name fits more than one file";
    case kErrorSameFile: return "Source and target are the same file";
    case EXDEV: return "Only a plain file can be moved to another disk";
    default: return std::generic_category().message(FCode);
    }
}

} // namespace quorvan::sys
