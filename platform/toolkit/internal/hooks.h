// Where the toolkit would reach the user, the test seam steps in.
#pragma once

#include "platform/toolkit/clock.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/drag_drop.h"

#include <optional>
#include <string>

class QMimeData;

namespace quorvan {

class TPopupMenu;
class TTimer;

class TSeamHooks {
public:
    virtual ~TSeamHooks() = default;

    virtual std::string Platform() const = 0;
    virtual TModalResult RunDialog(TDialog& dialog) = 0;
    virtual void Popup(TPopupMenu& menu, TPoint screenPoint) = 0;
    virtual bool RunDrag(const TExternalDragDropObject& source, const QMimeData& data) = 0;
    virtual void Beep(int frequency, int milliseconds) = 0;
    virtual bool ClipboardBusy() const = 0;
    virtual bool TakeOverTimer(TTimer& timer) = 0; // false leaves it to the clock
    virtual void ReleaseTimer(TTimer& timer) = 0;
    // A fixed time also leaves the frames to the seam. None leaves both to the machine.
    virtual std::optional<TClock::time_point> Now() const = 0;
};

inline TSeamHooks* SeamHooks = nullptr;

} // namespace quorvan
