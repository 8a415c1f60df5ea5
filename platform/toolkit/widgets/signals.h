// Turns the signals of a widget into the events of its control.
#pragma once

#include "platform/toolkit/widgets.h"

#include <QObject>

namespace quorvan {

inline void Notify(const TNotifyEvent& event, TControl* sender)
{
    if (event)
        event(sender);
}

// A widget may outlive its control for a moment, and says nothing to it then.
template <class Sender, class Signal, class Handler>
void OnSignal(const TControl& control, Sender* sender, Signal signal, Handler handler)
{
    QObject::connect(sender, signal, sender, [alive = control.Lifetime(), handler] {
        if (!alive.expired())
            handler();
    });
}

template <class Sender, class Signal>
void NotifyOnSignal(TControl& control, Sender* sender, Signal signal, const TNotifyEvent& event)
{
    OnSignal(control, sender, signal, [&control, &event] { Notify(event, &control); });
}

} // namespace quorvan
