/*
 * Couples a control that owns range and position to the Qt scroll bar that shows them. What the
 * user does arrives as a Qt action, becomes a scroll code with a wanted position, and passes
 * through Scroll, which clamps it, calls OnScroll and stores it. In the other direction the
 * setters change the fields and request a frame, in which DrawFrame copies them to the widget.
 */
#include "platform/toolkit/application.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/internal/frames.h"
#include "platform/toolkit/internal/native.h"

#include <QScrollBar>

#include <algorithm>

namespace quorvan {

// Keeps the widget and the control in step, in both directions.
class TScrollBar::TUpdater : public QObject, public TFrameClient {
public:
    explicit TUpdater(TScrollBar& bar) : FBar(bar), FWidget(*WidgetOf<QScrollBar>(bar))
    {
        connect(&FWidget, &QScrollBar::actionTriggered, this, [this](int action) { Act(action); });
        connect(&FWidget, &QScrollBar::sliderReleased, this,
                [this] { Report(scHorzEndScroll, scVertEndScroll, FBar.FPosition); });
    }

private:
    void DrawFrame() override
    {
        FWidget.setRange(FBar.FMin, FBar.LastPosition());
        FWidget.setPageStep(FBar.FPageSize);
        // A slider that the user holds keeps its place, or it would jump away from the pointer.
        // The release reports the end of scrolling and requests the frame that brings the two
        // together.
        if (!FWidget.isSliderDown())
            FWidget.setValue(FBar.FPosition);
    }

    void Act(int action)
    {
        const int from = FBar.FPosition;
        switch (action) {
        case QScrollBar::SliderSingleStepSub: Report(scColumnLeft, scLineUp, from - FBar.SmallChange); break;
        case QScrollBar::SliderSingleStepAdd: Report(scColumnRight, scLineDown, from + FBar.SmallChange); break;
        case QScrollBar::SliderPageStepSub: Report(scPageLeft, scPageUp, from - FBar.LargeChange); break;
        case QScrollBar::SliderPageStepAdd: Report(scPageRight, scPageDown, from + FBar.LargeChange); break;
        default:
            if (FWidget.isSliderDown())
                Report(scHorzTrack, scVertTrack, FWidget.sliderPosition());
            else
                Report(scHorzPosition, scVertPosition, FWidget.sliderPosition());
            return;
        }
        // Qt takes over the slider position as the value once this signal returns. Setting it here
        // replaces Qt's own step by the position that Scroll has stored.
        FWidget.setSliderPosition(FBar.FPosition);
    }

    void Report(TScrollCode horizontal, TScrollCode vertical, int position)
    {
        FBar.Scroll(FBar.FKind == sbHorizontal ? horizontal : vertical, position);
        RequestFrame();
    }

    TScrollBar& FBar;
    QScrollBar& FWidget;
};

TScrollBar::TScrollBar(TScrollBarKind kind)
    : TControl(MakePeer(new QScrollBar(kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical))), FKind(kind),
      FUpdater(std::make_unique<TUpdater>(*this))
{
    WidgetOf(*this)->setContextMenuPolicy(Qt::PreventContextMenu);
    WidgetOf(*this)->setAutoFillBackground(true);
    TControl::SetCursor(crArrow);
    SetBounds(0, 0, SystemScrollBarWidth(), SystemScrollBarWidth());
    FUpdater->RequestFrame();
}

TScrollBar::~TScrollBar() = default;

int TScrollBar::LastPosition() const
{
    // The last position still shows a full page: with a range of 0 to 99 and a page of 10 it is
    // 90. A page larger than the range gives FMin, which keeps the bounds of std::clamp in order.
    return std::max(FMin, FMax - FPageSize + 1);
}

void TScrollBar::SetScrollRange(int min, int max, int pageSize)
{
    if (min > max || pageSize < 1 || (min == FMin && max == FMax && pageSize == FPageSize))
        return;
    FMin = min;
    FMax = max;
    FPageSize = pageSize;
    // The old position may lie outside the new range. SetPosition requests no frame when the
    // position stands, hence the request below.
    SetPosition(FPosition);
    FUpdater->RequestFrame();
}

void TScrollBar::SetPosition(int position)
{
    position = std::clamp(position, FMin, LastPosition());
    if (position == FPosition)
        return;
    FPosition = position;
    FUpdater->RequestFrame();
}

bool TScrollBar::ButtonDown() const
{
    return WidgetOf<QScrollBar>(*this)->isSliderDown();
}

void TScrollBar::Scroll(TScrollCode code, int position)
{
    position = std::clamp(position, FMin, LastPosition());
    // The handler runs before the new position is stored, so FPosition is still the old one during
    // the call.
    if (OnScroll)
        OnScroll(this, code, position);
    SetPosition(position);
}

} // namespace quorvan
