/*
 * Shows the terminal of a session in a window that is shared by all who ask for it. Changes of the
 * screen and the end of the session may be announced on any thread, so they are posted to the
 * window thread; there a frame fits the size and paintEvent draws the image. Keys, composed text
 * and new sizes go the other way, to the terminal. The window can outlive its session: FTerminal
 * is then null, and the event handlers test for that.
 */
#include "platform/toolkit/vio_window.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/internal/frames.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/threads.h"
#include "platform/toolkit/vio/screen_painter.h"
#include "platform/toolkit/vio/terminal_keys.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <map>

namespace quorvan {
namespace {

class TVioWidget final : public TVioWindow,
                         public std::enable_shared_from_this<TVioWidget>,
                         private QWidget,
                         private TFrameClient {
public:
    TVioWidget(sys::SessionId session, std::shared_ptr<sys::Terminal> terminal);
    ~TVioWidget() override { LeaveSession(); }

    // Call it once the object belongs to a shared_ptr: in the constructor weak_from_this would
    // still be empty, and the posted steps would find no window.
    void FollowSession();

    // Not winId(): a window that is made before it is placed has its client area put where its frame belongs.
    std::uintptr_t Handle() const override { return FSession; }
    bool SessionRuns() const override { return FTerminal != nullptr; }
    TWindowPos Position() const override;
    void SetPosition(const TWindowPos& position) override;
    void Activate() override { activateWindow(); }
    std::string Title() const override { return FromQt(windowTitle()); }
    void SetTitle(std::string_view title) override { setWindowTitle(ToQt(title)); }
    void StripFrameControls() override;

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keeps Tab and Shift+Tab from moving the focus, so that they reach keyPressEvent.
    bool focusNextPrevChild(bool /*next*/) override { return false; }

    void DrawFrame() override;
    void FitToScreen();
    void LeaveSession();
    QSize PixelsFor(sys::ScreenSize screen) const;
    // For any thread to call: has the window thread run `step`, unless the window has gone by then.
    std::function<void()> OnWindowThreadDo(void (TVioWidget::*step)());
    void ScreenChanged();

    const sys::SessionId FSession;
    std::shared_ptr<sys::Terminal> FTerminal; // null when the session has ended
    std::optional<std::stop_callback<std::function<void()>>> FOnSessionEnd;
    // Set by the observer and cleared by DrawFrame, so a burst of changes costs one post.
    std::atomic<bool> FChangePosted = false;
    // The size that the window was last fitted to.
    sys::ScreenSize FScreenSize;
    TScreenPainter FPainter;
    bool FClosable = true;
};

TVioWidget::TVioWidget(sys::SessionId session, std::shared_ptr<sys::Terminal> terminal)
    : FSession(session), FTerminal(std::move(terminal))
{
    // Qt no longer clears the background, so paintEvent has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setSizeIncrement(FPainter.CellSize());
    setMinimumSize(PixelsFor(sys::kSmallestScreenSize));
    setMaximumSize(PixelsFor(sys::kLargestScreenSize));
    FitToScreen();
}

void TVioWidget::FollowSession()
{
    // The observer holds a bare `this`, so it must be detached before the window goes; the
    // destructor calls LeaveSession for that.
    FTerminal->Observe([this, post = OnWindowThreadDo(&TVioWidget::ScreenChanged)] {
        if (!FChangePosted.exchange(true))
            post();
    });
    // If the session has already ended, the callback runs right here; it only posts, so
    // LeaveSession still comes later.
    FOnSessionEnd.emplace(sys::SessionEndToken(FSession), OnWindowThreadDo(&TVioWidget::LeaveSession));
}

std::function<void()> TVioWidget::OnWindowThreadDo(void (TVioWidget::*step)())
{
    return [weak = weak_from_this(), step] {
        PostToWindowThread([weak, step] {
            // A waiting step does not keep the window alive, but one that runs holds it until it
            // returns.
            if (const auto window = weak.lock())
                std::invoke(step, *window);
        });
    };
}

void TVioWidget::ScreenChanged()
{
    RequestFrame();
}

void TVioWidget::DrawFrame()
{
    // Cleared before the terminal is read: a change that arrives meanwhile posts again instead of
    // being lost.
    FChangePosted = false;
    if (FTerminal && FTerminal->Size() != FScreenSize)
        FitToScreen();
    update();
}

void TVioWidget::FitToScreen()
{
    // Needs a terminal. The size is noted before the resize, so the next frame finds nothing to
    // fit.
    FScreenSize = FTerminal->Size();
    resize(PixelsFor(FScreenSize));
}

void TVioWidget::LeaveSession()
{
    // Both the end of the session and the destructor come here; the exchange lets only the first
    // of them detach the observer.
    if (const auto terminal = std::exchange(FTerminal, nullptr))
        terminal->Observe({});
    hide();
}

QSize TVioWidget::PixelsFor(sys::ScreenSize screen) const
{
    return {screen.columns * FPainter.CellSize().width(), screen.rows * FPainter.CellSize().height()};
}

TWindowPos TVioWidget::Position() const
{
    const QSize frame = frameSize();
    // Positions name the lower left corner and count up from the bottom of the screen, while Qt
    // counts down to the top edge. On a screen 1080 high, a frame 400 high at y 100 has the
    // position 1080 - 100 - 400 = 580.
    return {x(), ScreenHeight() - y() - frame.height(), frame.width(), frame.height(),
            isVisible() ? swpShow : swpHide};
}

void TVioWidget::SetPosition(const TWindowPos& position)
{
    // The move below needs the height that the frame is to have, which is the new one when both
    // flags are set.
    const int frameHeight = position.flags & swpSize ? position.cy : frameSize().height();
    // The size given includes the frame, but resize takes the client area. If the frame adds 10 to
    // the width, a cx of 600 makes the client area 590 wide.
    if (position.flags & swpSize)
        resize(QSize(position.cx, position.cy) - (frameSize() - size()));
    if (position.flags & swpMove)
        move(position.x, ScreenHeight() - position.y - frameHeight);
    // Once the session has ended, a request to show the window is ignored.
    if ((position.flags & swpShow) && FTerminal) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    if (position.flags & swpZOrder)
        raise();
    if (position.flags & swpHide) {
        // Moving it to where it is keeps the window manager from placing it anew next time.
        const QPoint place = pos();
        hide();
        move(place);
    }
}

void TVioWidget::StripFrameControls()
{
    FClosable = false;
    // QWidget::setWindowFlags would hide the window.
    overrideWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    // The override only records the flags in the widget, so a native window that exists already
    // has to be told as well.
    if (QWindow* native = windowHandle())
        native->setFlags(windowFlags());
}

void TVioWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (FTerminal)
        painter.drawImage(0, 0, FPainter.Paint(FTerminal->Image(), devicePixelRatioF(), hasFocus()));
}

void TVioWidget::resizeEvent(QResizeEvent* /*event*/)
{
    if (!FTerminal)
        return;
    // Only whole cells count: a height of 410 with cells 16 high gives 25 rows.
    FTerminal->Resize({height() / FPainter.CellSize().height(), width() / FPainter.CellSize().width()});
    // Takes the size that the terminal now reports, so that DrawFrame does not see a difference
    // and resize the window in turn.
    FScreenSize = FTerminal->Size();
}

void TVioWidget::keyPressEvent(QKeyEvent* event)
{
    if (FTerminal)
        SendToTerminal(*event, *FTerminal);
}

void TVioWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is sent; what is still being composed is left out.
    if (FTerminal)
        FTerminal->SendText(event->commitString().toStdString());
}

void TVioWidget::closeEvent(QCloseEvent* event)
{
    event->setAccepted(FClosable);
    if (FClosable)
        sys::StopSession(FSession);
}

} // namespace

std::shared_ptr<TVioWindow> TVioWindow::OfSession(sys::SessionId session)
{
    // Weak pointers, so the map keeps no window alive; entries of windows that have gone are
    // dropped at each call.
    static std::map<sys::SessionId, std::weak_ptr<TVioWindow>> windows;
    std::erase_if(windows, [](const auto& entry) { return entry.second.expired(); });

    // Asked for before the lookup, so a session without a terminal yields null even if its old
    // window is still held somewhere.
    std::shared_ptr<sys::Terminal> terminal = sys::SessionTerminal(session);
    if (!terminal)
        return nullptr;
    if (std::shared_ptr<TVioWindow> known = windows[session].lock())
        return known;
    const auto window = std::make_shared<TVioWidget>(session, std::move(terminal));
    window->FollowSession();
    windows[session] = window;
    return window;
}

} // namespace quorvan
