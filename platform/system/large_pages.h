// Memory for data that grows by megabytes at a time.
#pragma once

#include <memory_resource>

namespace quorvan::sys {

// Large blocks lie in large pages where the system has them, which spares most of the page faults of filling
// them. Any thread may use it.
std::pmr::memory_resource* LargePageMemory();

} // namespace quorvan::sys
