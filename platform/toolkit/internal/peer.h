// The widget behind a control.
#pragma once

class QWidget;

namespace quorvan {

class TControl;
class TSurface;
struct TRect;

class TPeer {
public:
    virtual ~TPeer() = default;

    virtual QWidget* Widget() const = 0;
    virtual TSurface* Surface() const = 0;      // none unless the control draws itself
    virtual void Attach(TControl* control) = 0; // events go to it from now on; none stops them
    virtual void SetMouseCapture(bool captured) = 0;
    virtual bool MouseCapture() const = 0;

protected:
    // The window manager has moved or resized a form.
    static void TakeBounds(TControl& control, const TRect& bounds);
};

} // namespace quorvan
