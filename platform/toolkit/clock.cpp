#include "platform/toolkit/clock.h"

#include "platform/toolkit/internal/hooks.h"

namespace quorvan {

TClock::time_point ClockNow()
{
    if (SeamHooks) {
        if (const std::optional<TClock::time_point> fixed = SeamHooks->Now())
            return *fixed;
    }
    return TClock::now();
}

} // namespace quorvan
