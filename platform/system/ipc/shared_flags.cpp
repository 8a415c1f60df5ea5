/*
 * Sets flags and waits for them across processes: a change alters the shared word and wakes the
 * sleepers through a futex, and they look again.
 */
#include "platform/system/ipc/shared_flags.h"

#include <climits>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvan::sys {

SharedFlags::Flags SharedFlags::Set(Flags flags)
{
    const auto before = static_cast<Flags>(FWord.fetch_or(flags));
    WakeAll();
    return before;
}

SharedFlags::Flags SharedFlags::WaitForAny(Flags wanted, const std::stop_token& stop)
{
    const std::stop_callback wake(stop, [this] { WakeAll(); });
    for (;;) {
        // The futex sleeps only while the word still has this value, so a change after this line
        // ends the wait at once.
        const std::uint32_t word = FWord;
        if (stop.stop_requested())
            return 0;
        if (word & wanted)
            return static_cast<Flags>(word & wanted);
        // std::atomic::wait is no use here: it reaches only the threads of one process.
        syscall(SYS_futex, &FWord, FUTEX_WAIT, word, nullptr, nullptr, 0);
    }
}

void SharedFlags::WakeAll()
{
    // The flags take the low 8 bits, so a waking adds 256: setting flag 1 in a fresh word gives 1,
    // then 257.
    constexpr std::uint32_t kOneWaking = 1U << (sizeof(Flags) * CHAR_BIT);
    FWord += kOneWaking;
    syscall(SYS_futex, &FWord, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

} // namespace quorvan::sys
