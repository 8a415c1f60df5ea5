/*
 * Carries a control through its life: construction, showing, focus, looks, painting, messages and
 * destruction. The work is handed to the Qt widget or, for a control that draws itself, to the
 * surface of its peer; whether there is a surface decides how colour, font and repainting are
 * handled. The peer is attached during construction and detached before anything is taken apart.
 * Posted messages pass through SendMsg to HandleMessage, while keys and mouse events go to the
 * handlers that have been set.
 */
#include "platform/toolkit/controls.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/internal/surface.h"
#include "platform/toolkit/threads.h"

#include <QWidget>

#include <initializer_list>

namespace quorvan {
namespace {

void SetPaletteColor(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, TColor color)
{
    // The palette is changed as a copy and set again, so the roles that are not listed keep their
    // colours.
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, ToQColor(color));
    widget.setPalette(palette);
}

} // namespace

TControl::TControl() : TControl(MakeSurfacePeer()) {}

TControl::TControl(std::unique_ptr<TPeer> peer) : FPeer(std::move(peer))
{
    FPeer->Attach(this);
    // Virtual calls do not reach a derived class from here, and the qualified name makes that
    // plain.
    TControl::SetFont(Application->Font());
}

TControl::~TControl()
{
    FPeer->Attach(nullptr);
    // SetParent takes the child out of FControls, which is what ends the loop. It also frees the
    // child's widget from this one, since Qt deletes child widgets along with their parent.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    // Otherwise the parent would keep a dangling pointer in its list.
    SetParent(nullptr);
}

// Taking a window apart moves the focus and changes the layout, which no half-destroyed control may hear of.
void TControl::Destroy()
{
    // All descendants are marked before the widget is hidden. FDestroying keeps ChildChanged from
    // arranging controls while they go.
    ForEachDescendant([](TControl& control) {
        control.FPeer->Attach(nullptr);
        control.FDestroying = true;
    });
    WidgetOf(*this)->hide();
    TComponent::Destroy();
}

// Showing

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    // The flag has to change before ChildChanged, because the arrangement asks Visible to decide
    // who takes an edge.
    FVisible = visible;
    if (FParent)
        FParent->ChildChanged(*this);
    else if (Form() != this)
        return;
    // The window is set up and laid out before it appears. From the second time on CreateWindow
    // returns at once.
    if (visible && !FParent)
        CreateWindow();
    WidgetOf(*this)->setVisible(FVisible);
}

void TControl::Show()
{
    SetVisible(true);
}

void TControl::BringToFront()
{
    SetZOrder(zoTop);
}

bool TControl::Enabled() const
{
    return WidgetOf(*this)->isEnabled();
}

void TControl::SetEnabled(bool enabled)
{
    WidgetOf(*this)->setEnabled(enabled);
}

// Focus and mouse

void TControl::FOCUS()
{
    WidgetOf(*this)->setFocus();
    // The qualified call runs TForm's own version, even if the form's class overrides FOCUS.
    if (TForm* form = Form())
        form->TForm::FOCUS();
}

bool TControl::Focused() const
{
    const QWidget* widget = WidgetOf(*this);
    // A control without a parent is focused when its window is active. While
    // HandlingActivatingClick holds, no control counts as focused.
    return !TPeer::HandlingActivatingClick && (FParent ? widget->hasFocus() : widget->isActiveWindow());
}

void TControl::SetMouseCapture(bool captured)
{
    FPeer->SetMouseCapture(captured);
}

void TControl::SetCursor(TCursor shape)
{
    FCursor = shape;
    QWidget* widget = WidgetOf(*this);
    switch (shape) {
    case crDefault: widget->unsetCursor(); break;
    case crArrow: widget->setCursor(Qt::ArrowCursor); break;
    case crIBeam: widget->setCursor(Qt::IBeamCursor); break;
    case crHourGlass: widget->setCursor(Qt::WaitCursor); break;
    }
}

// Looks

void TControl::SetCaption(std::string_view caption)
{
    FCaption = caption;
}

void TControl::SetColor(TColor color)
{
    FColor = color;
    // With a surface, FColor is used at the next Paint, so repainting is enough. A widget needs
    // its palette changed instead.
    if (FPeer->Surface()) {
        InvalidateRect(ClientRect());
        return;
    }
    SetPaletteColor(*WidgetOf(*this), {QPalette::Window, QPalette::Base, QPalette::Button}, color);
    WidgetOf(*this)->setAutoFillBackground(true);
}

void TControl::SetTextColor(TColor color)
{
    // A control with a surface ignores this call.
    if (!FPeer->Surface())
        SetPaletteColor(*WidgetOf(*this), {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
}

void TControl::SetFont(const TFont& font)
{
    FFont = font;
    if (FPeer->Surface())
        Canvas().SetFont(font);
    else
        WidgetOf(*this)->setFont(ToQFont(font));
}

// As rich text, a long hint is wrapped.
void TControl::SetHint(std::string_view hint)
{
    FHint = hint;
    WidgetOf(*this)->setToolTip(hint.empty() ? QString() : "<qt>" + ToQt(hint).toHtmlEscaped() + "</qt>");
}

// Painting

TCanvas& TControl::Canvas() const
{
    // Only for a control with a surface: the pointer is used without a test.
    return FPeer->Surface()->Canvas();
}

TCaret& TControl::Caret() const
{
    return FPeer->Surface()->Caret();
}

void TControl::Invalidate()
{
    InvalidateRect({0, 0, Width(), Height()});
}

void TControl::InvalidateRect(const TRect& rect)
{
    // Without a surface, `rect` is not used and the whole widget is repainted.
    if (TSurface* surface = FPeer->Surface())
        surface->Invalidate(rect);
    else
        WidgetOf(*this)->update();
}

void TControl::Update()
{
    TFrameClock::DrawNow();
    // Unlike update(), repaint() does not wait for the event loop.
    WidgetOf(*this)->repaint();
}

void TControl::Paint(const TRect& rect)
{
    Canvas().FillRect(rect, FColor);
}

// Messages and events

void TControl::PostMsg(int msg, std::int32_t param1, std::int32_t param2)
{
    // The lifetime is taken when the message is posted but tested when it is delivered, before
    // `this` is touched.
    PostToWindowThread([=, this, lifetime = Lifetime()] {
        if (!lifetime.expired())
            SendMsg(msg, param1, param2);
    });
}

std::int32_t TControl::SendMsg(int msg, std::int32_t param1, std::int32_t param2)
{
    TMessage message{msg, param1, param2};
    HandleMessage(message);
    return message.result;
}

void TControl::ScanEvent(TKeyCode& keyCode, int /*repeatCount*/)
{
    // The handler comes first and may replace the key; setting it to 0 makes both tests below
    // fail.
    if (OnScan)
        OnScan(this, keyCode);
    if (keyCode == vkF1) {
        const TControl* helped = this;
        // Climbs to the nearest control with a help context. If a field and its box have 0 and the
        // form has 40, Help gets 40; if none has one, it gets 0.
        while (helped->FHelpContext == 0 && helped->FParent)
            helped = helped->FParent;
        keyCode = 0;
        Application->Help(helped->FHelpContext);
    } else if (TForm* form = Form(); form && keyCode == Alt(vkSpace)) {
        keyCode = 0;
        // An empty QPoint is the upper left corner of the form's widget, which is where the menu
        // opens.
        form->ShowSystemMenu(FromGlobal(WidgetOf(*form)->mapToGlobal(QPoint())));
    }
}

bool TControl::StandInEvent(std::string_view shown, std::string_view /*real*/)
{
    bool used = false;
    // `character` is a copy that CharEvent may set to 0. One used character makes the result true,
    // but the rest are still sent.
    for (char character : shown) {
        CharEvent(character, 1);
        used = used || character == 0;
    }
    return used;
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Calling an empty std::function throws, hence the test.
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

} // namespace quorvan
