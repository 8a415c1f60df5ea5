// The processor's signals. An interrupt is only noted, and breaks a system call that is waiting.
#pragma once

#include <poll.h>
#include <span>
#include <sys/types.h>

namespace quorvan::cmd {

void CatchSignals();

// Since the last ForgetInterrupts.
int InterruptCount();
bool Interrupted();
void NoteInterrupt();
void ForgetInterrupts();

// Sleeps until a handle is ready, an interrupt comes or a child changes state. A signal that came since the last
// call ends the sleep too, so none slips through between a caller's test and this call.
void WaitForEvent(std::span<pollfd> handles);

// As fork. Signals wait until the child has called RestoreSignals, so it never takes one for the processor.
pid_t ForkHoldingSignals();
void RestoreSignals();

} // namespace quorvan::cmd
