// The widget behind a control.
#pragma once

#include "platform/toolkit/geometry.h"

class QWidget;

namespace quorvan {

class TControl;
class TSurface;

class TPeer {
public:
    virtual ~TPeer() = default;

    virtual QWidget* Widget() const = 0;
    virtual TSurface* Surface() const = 0;      // none unless the control draws itself
    virtual void Attach(TControl* control) = 0; // events go to it from now on; none stops them
    virtual void SetMouseCapture(bool captured) = 0;
    virtual void ReleaseMouse() = 0; // a drag has swallowed the release of the button

    // The desktop makes a window active just before it passes on the click that did so. While that click is
    // handled, the window does not yet count as focused.
    static inline bool HandlingActivatingClick = false;

protected:
    // The window manager has moved or resized a form.
    static void TakeBounds(TControl& control, const TRect& bounds);
};

} // namespace quorvan
