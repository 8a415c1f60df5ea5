/*
 * Ticks through a QTimer unless SeamHooks takes the timer over; the running flag is kept apart
 * from the clock, so it holds in both cases.
 */
#include "platform/toolkit/timers.h"

#include "platform/toolkit/internal/hooks.h"

#include <QTimer>

namespace quorvan {

struct TTimer::TState {
    QTimer clock;
    bool running = false;
};

TTimer::TTimer() : FState(std::make_unique<TState>())
{
    FState->clock.callOnTimeout([this] { TimerTick(); });
}

TTimer::~TTimer()
{
    // Makes SeamHooks release the timer while its state still exists.
    Stop();
}

void TTimer::SetInterval(int milliseconds)
{
    FInterval = milliseconds;
    // Start hands the clock its new interval.
    if (Running())
        Start();
}

void TTimer::Start()
{
    FState->running = true;
    if (!SeamHooks || !SeamHooks->TakeOverTimer(*this))
        FState->clock.start(FInterval);
}

void TTimer::Stop()
{
    FState->running = false;
    FState->clock.stop();
    if (SeamHooks)
        SeamHooks->ReleaseTimer(*this);
}

bool TTimer::Running() const
{
    return FState->running;
}

void TTimer::TimerTick()
{
    if (OnTimer)
        OnTimer();
}

} // namespace quorvan
