// The time that paces frames and cuts long work into slices. It is the machine's, unless the test seam has fixed
// it, so that the same input gives the same run however fast the machine is.
#pragma once

#include <chrono>

namespace quorvan {

using TClock = std::chrono::steady_clock;

TClock::time_point ClockNow();

} // namespace quorvan
