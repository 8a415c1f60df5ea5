// Timers of the window thread.
#pragma once

#include "platform/toolkit/components.h"

#include <functional>

namespace quorvan {

// Ticks go on while a dialog is open, except those of a timer whose own tick has opened it.
class TTimer : public TComponent {
public:
    TTimer();
    ~TTimer() override;

    int Interval() const { return FInterval; } // milliseconds
    void SetInterval(int milliseconds);
    void Start(); // a running timer starts its interval anew
    void Stop();
    bool Running() const;

    virtual void TimerTick(); // calls OnTimer
    std::function<void()> OnTimer;

private:
    struct TState;

    std::unique_ptr<TState> FState;
    int FInterval = 100;
};

} // namespace quorvan
