#include "platform/toolkit/internal/peer.h"

#include "platform/system/full_text.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/drops.h"
#include "platform/toolkit/internal/hooks.h"
#include "platform/toolkit/internal/input.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/internal/surface.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace quorvan {
namespace {

constexpr int kDragDistance = 4;         // pixels
constexpr int kCaptureRepeatTime = 15;   // milliseconds
constexpr int kActivatingClickTime = 50; // milliseconds

QDeadlineTimer activatingClickDeadline;

// Turns the events of a widget into those of its control.
class TWidgetPeer : public TPeer, protected QObject {
public:
    explicit TWidgetPeer(QWidget* widget) : FWidget(widget)
    {
        Watch(widget);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            Watch(area->viewport());
    }

    ~TWidgetPeer() override
    {
        FControl = nullptr;
        delete FWidget;
    }

    QWidget* Widget() const override { return FWidget; }
    TSurface* Surface() const override { return nullptr; }
    void Attach(TControl* control) override { FControl = control; }

    void SetMouseCapture(bool captured) override
    {
        FCaptured = captured;
        if (!captured)
            FRepeatTimer.stop();
    }

    void ReleaseMouse() override
    {
        if (FControl)
            FControl->MouseUp(FPressedButton, 0, FPointer.x, FPointer.y);
    }

protected:
    // True keeps the event from the widget. A handler may have freed the control, and with it this peer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!FControl)
            return false;
        const QPointer<QObject> alive(watched);
        const bool used = Deliver(*static_cast<QWidget*>(watched), *event);
        return used || !alive;
    }

    virtual bool Deliver(QWidget& watched, QEvent& event);
    bool TypeText(const QString& text);

    TControl* FControl = nullptr;

private:
    void Watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        widget->setMouseTracking(true);
        widget->setAttribute(Qt::WA_NoMousePropagation);
    }

    void timerEvent(QTimerEvent* /*event*/) override
    {
        if (FControl)
            FControl->MouseMove(FShift, FPointer.x, FPointer.y);
    }

    bool DeliverKey(const QKeyEvent& event);
    void DeliverMouse(const QMouseEvent& event);
    void DeliverButton(QEvent::Type type, TMouseButton button);
    void DeliverMove();
    bool DeliverToForm(TForm& form, QEvent& event);

    QPointer<QWidget> FWidget;
    TPoint FPointer;
    TShiftState FShift = 0;
    TMouseButton FPressedButton = mbButton1;
    std::optional<TPoint> FDragOrigin; // of a press that may still become a drag
    bool FCaptured = false;
    QBasicTimer FRepeatTimer;
};

bool TWidgetPeer::Deliver(QWidget& watched, QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        // A key that a widget leaves unused travels up through its parents; of those, only the form hears it.
        return &watched == FWidget && (watched.isWindow() || watched.window()->focusWidget() == &watched) &&
               DeliverKey(static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: DeliverMouse(static_cast<QMouseEvent&>(event)); return false;
    case QEvent::FocusIn: FControl->GotFocus(); return false;
    case QEvent::FocusOut: FControl->LostFocus(); return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (&watched == FWidget && IsLaidOut(watched))
            TakeBounds(*FControl, BoundsOf(watched));
        break;
    default: break;
    }
    TForm* form = &watched == FWidget && watched.isWindow() ? dynamic_cast<TForm*>(FControl) : nullptr;
    return form && DeliverToForm(*form, event);
}

bool TWidgetPeer::DeliverToForm(TForm& form, QEvent& event)
{
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (FWidget->isVisible())
            TakeBounds(form, BoundsOf(*FWidget));
        return false;
    case QEvent::WindowActivate:
        if (!SeamHooks)
            activatingClickDeadline.setRemainingTime(kActivatingClickTime);
        return false;
    case QEvent::Close:
        event.ignore();
        form.Close();
        return true;
    default: return false;
    }
}

bool TWidgetPeer::DeliverKey(const QKeyEvent& event)
{
    TFrameClock::Hurry();
    if (TypesText(event))
        return TypeText(event.text());
    TKeyCode key = KeyCodeOf(event);
    if (key == 0)
        return false;
    FControl->ScanEvent(key, std::max(1, event.count()));
    return key == 0;
}

bool TWidgetPeer::TypeText(const QString& text)
{
    const QPointer<QWidget> alive = FWidget;
    const sys::FullText typed = sys::FromUtf8Full(text.toStdString());
    bool used = false;
    const auto typePlain = [&](std::string_view plain) {
        for (char character : plain) {
            if (alive && FControl)
                FControl->CharEvent(character, 1);
            used = used || character == 0;
        }
    };
    const std::string_view shown = typed.text;
    std::size_t done = 0;
    for (const sys::StandIn& standIn : typed.standIns) {
        typePlain(shown.substr(done, standIn.offset - done));
        if (alive && FControl &&
            FControl->StandInEvent(shown.substr(standIn.offset, standIn.length), standIn.real))
            used = true;
        done = standIn.offset + standIn.length;
    }
    typePlain(shown.substr(done));
    return used;
}

void TWidgetPeer::DeliverMouse(const QMouseEvent& event)
{
    FPointer = FControl->ScreenToClient(FromGlobal(event.globalPosition().toPoint()));
    FShift = ShiftStateOf(event.modifiers().toInt(), event.buttons().toInt());
    FRepeatTimer.stop();
    if (event.type() == QEvent::MouseMove)
        DeliverMove();
    else if (const auto button = MouseButtonOf(event.button()))
        DeliverButton(event.type(), *button);
}

void TWidgetPeer::DeliverButton(QEvent::Type type, TMouseButton button)
{
    FDragOrigin.reset();
    if (type == QEvent::MouseButtonRelease) {
        FControl->MouseUp(button, FShift, FPointer.x, FPointer.y);
    } else if (type == QEvent::MouseButtonDblClick) {
        FControl->MouseDblClick(button, FShift | ssDouble, FPointer.x, FPointer.y);
    } else {
        FPressedButton = button;
        if (button != mbButton3)
            FDragOrigin = FPointer;
        const QScopedValueRollback activating(HandlingActivatingClick, !activatingClickDeadline.hasExpired());
        FControl->MouseDown(button, FShift, FPointer.x, FPointer.y);
    }
}

void TWidgetPeer::DeliverMove()
{
    const bool held = FShift & (ssButton1 | ssButton2);
    if (held && FCaptured && !FControl->ClientRect().Contains(FPointer) && !SeamHooks)
        FRepeatTimer.start(kCaptureRepeatTime, this);
    const bool startsDrag =
        held && Surface() && FDragOrigin &&
        std::abs(FPointer.x - FDragOrigin->x) + std::abs(FPointer.y - FDragOrigin->y) >= kDragDistance;
    FControl->MouseMove(FShift, FPointer.x, FPointer.y);
    if (!startsDrag)
        return;
    FDragOrigin.reset();
    if (FControl->CanDrag())
        FControl->BeginDrag();
}

class TSurfaceWidget : public QWidget {
public:
    TSurfaceWidget()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_InputMethodEnabled); // dead keys are composed by the input method
        setFocusPolicy(Qt::StrongFocus);
        setAcceptDrops(true);
    }

    TSurface surface{*this};

private:
    void paintEvent(QPaintEvent* event) override { surface.PaintWidget(event->rect()); }
    void focusInEvent(QFocusEvent* /*event*/) override { surface.RequestFrame(); }
    void focusOutEvent(QFocusEvent* /*event*/) override { surface.RequestFrame(); }
    bool focusNextPrevChild(bool /*next*/) override { return true; } // Tab is a key like any other
};

class TSurfacePeer : public TWidgetPeer {
public:
    explicit TSurfacePeer(TSurfaceWidget* widget) : TWidgetPeer(widget), FSurface(widget->surface) {}

    TSurface* Surface() const override { return &FSurface; }

    void Attach(TControl* control) override
    {
        TWidgetPeer::Attach(control);
        FSurface.Attach(control);
    }

private:
    bool Deliver(QWidget& watched, QEvent& event) override
    {
        switch (event.type()) {
        case QEvent::Wheel: SendWheel(static_cast<QWheelEvent&>(event).angleDelta().y()); return true;
        case QEvent::InputMethod: TypeText(static_cast<QInputMethodEvent&>(event).commitString()); return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: DeliverDropEvent(*FControl, event); return true;
        default: return TWidgetPeer::Deliver(watched, event);
        }
    }

    void SendWheel(int delta)
    {
        if (delta != 0)
            FControl->SendMsg(WM_MOUSEWHEEL, std::clamp<int>(delta, INT16_MIN, INT16_MAX) << 16);
    }

    TSurface& FSurface;
};

} // namespace

void TPeer::TakeBounds(TControl& control, const TRect& bounds)
{
    control.TakeBounds(bounds);
}

std::unique_ptr<TPeer> MakePeer(QWidget* widget)
{
    return std::make_unique<TWidgetPeer>(widget);
}

std::unique_ptr<TPeer> MakeSurfacePeer()
{
    return std::make_unique<TSurfacePeer>(new TSurfaceWidget);
}

} // namespace quorvan
