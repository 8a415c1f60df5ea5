// Where controls lie: parents, bounds and alignment. This is the one place that flips them into Qt's coordinates.
#include "platform/toolkit/application.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/native.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace quorvan {
namespace {

// Cuts the place of an aligned control out of `rest`.
TRect TakeEdge(TRect& rest, const TControl& control)
{
    // Vertical values grow upwards, so a top edge lies at the larger number. With `rest` from 0 to
    // 100 and a control 20 high, alTop yields an edge from 80 to 100 and leaves 0 to 80. Nothing
    // is clamped here, so `rest` may end up with a negative size; AlignedRest evens that out.
    TRect edge = rest;
    const int width = control.Width();
    const int height = control.Height();
    switch (control.Align()) {
    case alTop: rest.top = edge.bottom = rest.top - height; break;
    case alBottom: rest.bottom = edge.top = rest.bottom + height; break;
    case alLeft: rest.left = edge.right = rest.left + width; break;
    case alRight: rest.right = edge.left = rest.right - width; break;
    case alClient:
    case alNone: break;
    }
    return edge;
}

bool TakesEdge(const TControl& control)
{
    // A hidden control gives its edge back to the others. alClient is left out because it gets
    // what remains after the edges.
    return control.Visible() && control.Align() != alNone && control.Align() != alClient;
}

} // namespace

void TControl::SetParent(TControl* parent)
{
    if (parent == FParent)
        return;
    // FParent already holds the new parent and the former list has lost this control when
    // ChildChanged runs, so the former parent arranges only the controls it still has.
    if (TControl* former = std::exchange(FParent, parent)) {
        std::erase(former->FControls, this);
        former->ChildChanged(*this);
    }
    WidgetOf(*this)->setParent(parent ? WidgetOf(*parent) : nullptr);
    if (!parent)
        return;
    // The place in the list decides which aligned control takes its edge first.
    parent->FControls.push_back(this);
    parent->ChildChanged(*this);
    // ChildChanged returns at once for an alNone control, so it has to be placed here.
    PlaceWidget();
    // Qt hides a widget whose parent is set, so its visibility has to be applied again.
    WidgetOf(*this)->setVisible(FVisible);
    if (parent->FWindowExists)
        CreateWindow();
}

TForm* TControl::Form() const
{
    // The search climbs to the outermost control; the result is null when that is not a form.
    return FParent ? FParent->Form() : dynamic_cast<TForm*>(const_cast<TControl*>(this));
}

void TControl::ForEachDescendant(const std::function<void(TControl&)>& visit)
{
    // A handler may insert controls meanwhile.
    for (std::size_t i = 0; i < FControls.size(); ++i) // NOLINT(modernize-loop-convert)
        FControls[i]->ForEachDescendant(visit);
    // Visiting the control after its children lets SetupShow run from the inside out.
    visit(*this);
}

void TControl::CreateWindow()
{
    if (FWindowExists)
        return;
    // The outermost control sizes the others before they come to exist, so that they hear of one size only.
    FWindowExists = true;
    ArrangeControls();
    Resize();
    // Every flag is set before the first SetupShow, so a handler finds the whole window existing.
    ForEachDescendant([](TControl& control) { control.FWindowExists = true; });
    ForEachDescendant([this](TControl& control) {
        control.SetupShow();
        if (&control != this)
            control.Resize();
    });
}

int TControl::Top() const
{
    if (!FParent)
        return ScreenHeight() - FBounds.top;
    // Aligned controls are placed within the whole parent, others within its client area. With a
    // client height of 100 and an upper edge at 80, Top is 20.
    return (FAlign == alNone ? FParent->ClientHeight() : FParent->Height()) - FBounds.top;
}

void TControl::SetBounds(int left, int bottom, int width, int height)
{
    const TRect bounds = RectAt(left, bottom, std::max(width, 0), std::max(height, 0));
    if (bounds == FBounds)
        return;
    const TRect former = std::exchange(FBounds, bounds);
    PlaceWidget();
    BoundsChanged(former);
    if (FParent)
        FParent->ChildChanged(*this);
}

void TControl::SetLeft(int left)
{
    SetBounds(left, Bottom(), Width(), Height());
}

void TControl::SetBottom(int bottom)
{
    SetBounds(Left(), bottom, Width(), Height());
}

void TControl::SetTop(int top)
{
    // Top counts downwards and Bottom upwards: going from Top 20 to 30 takes Bottom from 50 to 40.
    SetBottom(Bottom() + Top() - top);
}

void TControl::SetWidth(int width)
{
    SetBounds(Left(), Bottom(), width, Height());
}

void TControl::SetHeight(int height)
{
    SetBounds(Left(), Form() == this ? FBounds.top - height : Bottom(), Width(), height);
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    if (FParent)
        FParent->ChildChanged(*this);
}

void TControl::SetZOrder(TZOrder order)
{
    if (order == zoTop)
        WidgetOf(*this)->raise();
    else
        WidgetOf(*this)->lower();
}

TPoint TControl::ClientToScreen(TPoint point) const
{
    const TRect client = ClientArea();
    // Qt counts rows from the top. In a control 100 high whose client area starts at 0, y = 0 is
    // Qt's row 99 and y = 99 its row 0.
    return FromGlobal(
        WidgetOf(*this)->mapToGlobal(QPoint(client.left + point.x, Height() - 1 - client.bottom - point.y)));
}

TPoint TControl::ScreenToClient(TPoint point) const
{
    const TPoint origin = ClientToScreen({});
    return {point.x - origin.x, point.y - origin.y};
}

TRect TControl::AlignedRest() const
{
    TRect rest{0, 0, Width(), Height()};
    for (const TControl* child : FControls) {
        if (TakesEdge(*child))
            TakeEdge(rest, *child);
    }
    // Edges can overlap in a small control: 20 at the top and 20 at the bottom of a height of 30
    // leave -10, which becomes 0.
    return RectAt(rest.left, rest.bottom, std::max(rest.Width(), 0), std::max(rest.Height(), 0));
}

void TControl::ArrangeControls()
{
    // Bounds are stored directly, as SetBounds would report back through ChildChanged and start
    // the arrangement again. An alClient child takes AlignedRest instead of the running `rest`, so
    // edges inserted after it are left out too. Unaligned children keep their bounds but are still
    // placed again, because their Qt position depends on the height of this control.
    TRect rest{0, 0, Width(), Height()};
    for (TControl* child : FControls) {
        const TRect former = child->FBounds;
        if (TakesEdge(*child))
            child->FBounds = TakeEdge(rest, *child);
        else if (child->FAlign == alClient)
            child->FBounds = AlignedRest();
        child->PlaceWidget();
        child->BoundsChanged(former);
    }
}

void TControl::ChildChanged(const TControl& child)
{
    if (child.FAlign == alNone || FDestroying)
        return;
    ArrangeControls();
    // The client area of a form depends on its aligned controls, so it can change while the form's
    // own size stays.
    if (FWindowExists && Form() == this)
        Resize();
}

void TControl::TakeBounds(const TRect& bounds)
{
    // The bounds come from outside, so the widget is not placed again. The exchange is done before
    // the call, so BoundsChanged finds the new bounds in FBounds and gets the old ones.
    if (!FPlacing)
        BoundsChanged(std::exchange(FBounds, bounds));
}

void TControl::BoundsChanged(const TRect& former)
{
    const bool moved = former.left != FBounds.left || former.top != FBounds.top;
    if (former.Width() != Width() || former.Height() != Height()) {
        // Children are arranged first, so that Resize finds them in place.
        ArrangeControls();
        if (FWindowExists)
            Resize();
    }
    if (moved && FWindowExists && !FParent)
        ForEachDescendant([](TControl& control) { control.WindowMoved(); });
}

bool IsLaidOut(const QWidget& widget)
{
    // Only a widget that is no window is sure to have a parent, so the order of the tests matters.
    return !widget.isWindow() && widget.parentWidget()->layout();
}

void TControl::PlaceWidget()
{
    if (!FParent || IsLaidOut(*WidgetOf(*this)))
        return;
    // An aligned control counts from the parent's own corner, any other from its client area. Qt
    // wants the distance from the upper edge: a parent 100 high and an upper edge at 80 give y =
    // 20.
    const TRect origin = FAlign == alNone ? FParent->ClientArea() : TRect();
    WidgetOf(*this)->setGeometry(origin.left + Left(), FParent->Height() - origin.bottom - FBounds.top, Width(),
                                 Height());
}

} // namespace quorvan
