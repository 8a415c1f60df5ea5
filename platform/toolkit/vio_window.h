// The window that shows the text screen of a session and takes its keys. For the window thread only.
#pragma once

#include "platform/system/sessions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quorvan {

// What TVioWindow::SetPosition is to change.
inline constexpr unsigned swpSize = 0x01;
inline constexpr unsigned swpMove = 0x02;
inline constexpr unsigned swpZOrder = 0x04; // to the top
inline constexpr unsigned swpShow = 0x08;
inline constexpr unsigned swpHide = 0x10;

// A window with its frame, counted from the bottom left of the desktop.
struct TWindowPos {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned flags = 0;
};

// It starts hidden, and hides for good when its session ends. Closing it stops the session.
class TVioWindow {
public:
    // The one window of a running session, which lasts as long as somebody holds it; else null.
    static std::shared_ptr<TVioWindow> OfSession(sys::SessionId session);
    virtual ~TVioWindow() = default;

    // A number that stands for it in the log.
    virtual std::uintptr_t Handle() const = 0;
    virtual bool SessionRuns() const = 0;

    // The flags are swpShow or swpHide.
    virtual TWindowPos Position() const = 0;
    virtual void SetPosition(const TWindowPos& position) = 0;
    virtual void Activate() = 0;

    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string_view title) = 0;

    // From now on the user can neither close, minimise nor maximise it.
    virtual void StripFrameControls() = 0;
};

} // namespace quorvan
