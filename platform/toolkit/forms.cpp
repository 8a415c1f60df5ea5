/*
 * Keeps a form and its Qt window in step: bounds, caption, icon, window state and closing. Forms
 * enter the application's list in SetupComponent and leave it in Destroy. PlaceWidget carries the
 * form's bounds to the window, except while that fills the screen, when the bounds are read back
 * from it.
 */
#include "platform/toolkit/forms.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/internal/message_loop.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/menus.h"

#include <QApplication>
#include <QIcon>
#include <QScopedValueRollback>
#include <QWidget>

namespace quorvan {
namespace {

constexpr int kDefaultOffset = 100;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Full screen counts as maximised, as TWindowState has no value of its own for it.
bool FillsScreen(const QWidget& window)
{
    return window.isMaximized() || window.isFullScreen();
}

} // namespace

TForm::TForm() : TForm(MakePeer(new QWidget)) {}

TForm::TForm(std::unique_ptr<TPeer> peer) : TControl(std::move(peer))
{
    FVisible = false;
    // On a screen 1080 high the bottom is 1080 - 100 - 480 = 500, which puts the upper edge at
    // 980, 100 pixels below the top of the screen.
    SetBounds(kDefaultOffset, ScreenHeight() - kDefaultOffset - kDefaultHeight, kDefaultWidth, kDefaultHeight);
}

TForm::~TForm() = default;

void TForm::SetupComponent()
{
    Application->FForms.push_back(this);
    if (!Application->FMainForm)
        Application->FMainForm = this;
}

void TForm::Destroy()
{
    TControl::Destroy();
    std::erase(Application->FForms, this);
    // No other open form moves up; the next one to be set up becomes the main form.
    if (Application->FMainForm == this)
        Application->FMainForm = nullptr;
}

void TForm::BringToFront()
{
    if (!WidgetOf(*this)->isVisible() || QApplication::activeModalWidget())
        return;
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    if (WindowState() == wsMinimized)
        WidgetOf(*this)->setWindowState(WidgetOf(*this)->windowState() & ~Qt::WindowMinimized);
    WidgetOf(*this)->raise();
    // Also when it is active still, for another of our windows may just have asked to become so.
    WidgetOf(*this)->activateWindow();
}

// An open dialog keeps the focus, and a minimised window stays so.
void TForm::FOCUS()
{
    QWidget* widget = WidgetOf(*this);
    if (widget->isVisible() && !widget->isMinimized() && !widget->isActiveWindow() &&
        !QApplication::activeModalWidget())
        widget->activateWindow();
}

void TForm::SetCaption(std::string_view caption)
{
    if (caption == TControl::Caption())
        return;
    TControl::SetCaption(caption);
    // Qt takes a single "[*]" for the place of its own modified mark.
    WidgetOf(*this)->setWindowTitle(ToQt(caption).replace("[*]", "[*][*]"));
}

TRect TForm::FrameRect() const
{
    const QWidget* widget = WidgetOf(*this);
    // Both borders together. They are added at the right and at the bottom only, since Left and
    // Top are those of the frame already.
    const QSize frame = widget->frameSize() - widget->size();
    return {Left(), Bottom() - frame.height(), Bounds().right + frame.width(), Bounds().top};
}

TWindowState TForm::WindowState() const
{
    const QWidget* widget = WidgetOf(*this);
    // Minimised is tested first, because such a window can carry the maximised flag as well.
    return widget->isMinimized() ? wsMinimized : FillsScreen(*widget) ? wsMaximized : wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    if (state == WindowState())
        return;
    QWidget* widget = WidgetOf(*this);
    if (state == wsMinimized)
        widget->setWindowState(widget->windowState() | Qt::WindowMinimized); // it comes back as it was
    else
        widget->setWindowState(state == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void TForm::SetIcon(std::string_view name)
{
    if (name == FIconName)
        return;
    FIconName = name;
    WidgetOf(*this)->setWindowIcon(IconNamed(name));
}

void TForm::Close()
{
    // CloseQuery and OnClose may run code that calls Close again; the inner call then does
    // nothing.
    if (FCloseRunning)
        return;
    const QScopedValueRollback running(FCloseRunning, true);
    if (!CloseQuery())
        return;
    if (OnClose)
        OnClose();
    Hide();
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else if (CloseAction == caFree) {
        // Freeing waits for the outermost loop, as callers may still use the form and `running`
        // writes to it on return. If something else frees the form before that, the expired
        // lifetime stops a second Free.
        PostToOutermostLoop([this, lifetime = Lifetime()] {
            if (!lifetime.expired())
                Free();
        });
    }
}

TSysMenu& TForm::SystemMenu()
{
    if (!FSystemMenu)
        FSystemMenu = Create<TSysMenu>(this);
    return *FSystemMenu;
}

void TForm::ShowSystemMenu(TPoint screenPoint)
{
    SystemMenu().UpdateWindowItems();
    SystemMenu().Popup(screenPoint);
}

// A maximised window keeps its bounds: the window manager would undo any change, and so call for the next.
void TForm::PlaceWidget()
{
    QWidget* widget = WidgetOf(*this);
    if (widget->isVisible() && FillsScreen(*widget)) {
        FBounds = BoundsOf(*widget);
        return;
    }
    const QPoint position(Left(), Top());
    const QSize size(Width(), Height());
    const QScopedValueRollback placing(FPlacing, true);
    // Qt's move places the frame and its resize leaves the frame out, just as the form's bounds
    // do.
    if (!widget->isVisible() || widget->pos() != position)
        widget->move(position);
    widget->resize(size);
}

} // namespace quorvan
