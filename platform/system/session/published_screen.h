// The characters of a session's screen in shared memory: the starter writes them, and the session reads.
#pragma once

#include "platform/system/terminal.h"

#include <atomic>

namespace quorvan::sys {

// Holds the address of the shared memory in the session's environment.
inline constexpr char kScreenVariable[] = "QUORVAN_SCREEN";

// Written to the screen from inside the session. Only the terminal's holder can signal regardless of the user.
inline constexpr std::string_view kInterruptRequest = "\033_quorvan:interrupt\033\\";

// There is no lock for a killed process to leave held. A reader that meets a writer sees a screen that is
// changing.
struct PublishedScreen {
    struct alignas(std::uint32_t) RowAndColumn {
        std::uint16_t row;
        std::uint16_t column;
    };

    std::atomic<RowAndColumn> size;
    std::atomic<RowAndColumn> cursor;
    // Of the window in which the session's output is shown, while the starter tells it.
    std::atomic<std::uint32_t> outputColumns;
    std::atomic<char> characters[kLargestScreenSize.rows * kLargestScreenSize.columns];
};

static_assert(std::atomic<PublishedScreen::RowAndColumn>::is_always_lock_free);

} // namespace quorvan::sys
