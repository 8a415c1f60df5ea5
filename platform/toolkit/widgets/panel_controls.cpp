/*
 * Implements the small controls of panels: labels, lights, sliders and input fields. Labels and
 * lights paint themselves from values in their widgets, so a setter that changes such a field must
 * also ask for a repaint. Sliders and fields leave the drawing to Qt and are set up so that only
 * the user's changes reach OnChange.
 */
#include "platform/toolkit/widgets.h"

#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/widgets/signals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include <array>

namespace quorvan {
namespace {

// Black that lets the background through, so the edge is a darker shade of whatever lies under the
// label.
const QColor kEdgeShade(0, 0, 0, 70);

// A caption that is too wide for its label is set smaller rather than cut, as fonts differ between desktops.
class TLabelWidget : public QLabel {
public:
    bool bordered = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (bordered) {
            painter.setPen(kEdgeShade);
            // Half a pixel inwards puts the thin line on the middle of the outermost pixels: a
            // label 100 wide has its edges at 0.5 and 99.5. On the bare rectangle the right and
            // lower lines would fall outside.
            painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        // Set after the edge, which has used the pen for its own colour.
        painter.setPen(palette().color(foregroundRole()));
        // A caption that may take several lines keeps its size.
        if (wordWrap()) {
            painter.drawText(rect().adjusted(2, 0, -2, 0), static_cast<int>(alignment()) | Qt::TextWordWrap,
                             text());
            return;
        }
        painter.setFont(FittingFont());
        painter.drawText(rect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
    }

private:
    // Tries the label's own font first and then goes down pixel by pixel. If a text is 120 wide at
    // 13 pixels, 111 at 12 and 102 at 11, a room of 105 gives 11. At 8 the search ends whether the
    // text fits or not.
    QFont FittingFont() const
    {
        constexpr int kSmallestPixelSize = 8;
        // The edge takes one pixel on either side.
        const int room = width() - (bordered ? 2 : 0);
        QFont fitting = font();
        for (int size = fontInfo().pixelSize() - 1;
             size >= kSmallestPixelSize && QFontMetrics(fitting).horizontalAdvance(text()) > room; --size)
            fitting.setPixelSize(size);
        return fitting;
    }
};

class TLedWidget : public QWidget {
public:
    TLedColor color = lcRed;
    bool lit = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // In the order of TLedColor, which indexes it. A new colour there needs an entry here.
        constexpr std::array<QRgb, 4> kLights = {0xF02A1E, 0x1DBF3C, 0xFFDC14, 0x2A6CF0};
        constexpr int kUnlitPercent = 300;
        constexpr int kGlarePercent = 160;
        constexpr int kRimPercent = 190;
        // An unlit lamp keeps its hue at a third of the brightness, so its colour can still be
        // told.
        const QColor light = lit ? QColor(kLights[color]) : QColor(kLights[color]).darker(kUnlitPercent);
        const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

        // The bright spot lies up and to the left of the middle. A disc 12 across has it 2 pixels
        // off each way, with a radius of 6, and beyond that the plain colour goes on.
        QRadialGradient glare(disc.center() - QPointF(disc.width(), disc.height()) / 6, disc.width() / 2);
        glare.setColorAt(0, light.lighter(kGlarePercent));
        glare.setColorAt(1, light);

        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(light.darker(kRimPercent));
        painter.setBrush(glare);
        painter.drawEllipse(disc);
    }
};

// In a field that is lower than it would like, the text gives up its padding and keeps its descenders.
class TEditWidget : public QLineEdit {
protected:
    void resizeEvent(QResizeEvent* event) override
    {
        constexpr int kPadding = 4;
        // With a font 16 high the text wants 20. A field of 18 gets margins of -4 above and below,
        // and one of 20 gets none.
        const int margin = height() < fontMetrics().height() + kPadding ? -kPadding : 0;
        setTextMargins(0, margin, 0, margin);
        QLineEdit::resizeEvent(event);
    }
};

} // namespace

TLabel::TLabel(std::string_view caption) : TControl(MakePeer(new TLabelWidget))
{
    // Keeps QLabel from taking a caption with angle brackets for rich text.
    WidgetOf<QLabel>(*this)->setTextFormat(Qt::PlainText);
    TLabel::SetCaption(caption);
}

void TLabel::SetCaption(std::string_view caption)
{
    TControl::SetCaption(caption);
    WidgetOf<QLabel>(*this)->setText(ToQt(caption));
}

void TLabel::SetAlignment(TAlignment alignment)
{
    // Left-justified text still needs the vertical flag, or it would move to the top.
    WidgetOf<QLabel>(*this)->setAlignment(alignment == taCenter ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
}

void TLabel::SetWordWrap(bool wrap)
{
    WidgetOf<QLabel>(*this)->setWordWrap(wrap);
}

void TLabel::SetBordered(bool bordered)
{
    WidgetOf<TLabelWidget>(*this)->bordered = bordered;
    WidgetOf(*this)->update();
}

void TLabel::SetBold(bool bold)
{
    // Changes a copy of the present font, so that its family and size stay as they are.
    QFont font = WidgetOf(*this)->font();
    font.setBold(bold);
    WidgetOf(*this)->setFont(font);
}

TToolbar::TToolbar() : TControl(MakePeer(new QWidget))
{
    // A plain child widget paints no background by itself, and what lies under the strip would
    // show through.
    WidgetOf(*this)->setAutoFillBackground(true);
}

TLed::TLed() : TControl(MakePeer(new TLedWidget)) {}

TLedColor TLed::LedColor() const
{
    return WidgetOf<TLedWidget>(*this)->color;
}

void TLed::SetLedColor(TLedColor color)
{
    WidgetOf<TLedWidget>(*this)->color = color;
    WidgetOf(*this)->update();
}

bool TLed::LedCondition() const
{
    return WidgetOf<TLedWidget>(*this)->lit;
}

void TLed::SetLedCondition(bool on)
{
    WidgetOf<TLedWidget>(*this)->lit = on;
    WidgetOf(*this)->update();
}

TTrackBar::TTrackBar() : TControl(MakePeer(new QSlider(Qt::Horizontal)))
{
    auto* slider = WidgetOf<QSlider>(*this);
    slider->setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt reports a drag only when the slider is released, and Position gives the
    // old value until then.
    slider->setTracking(false);
    // A click beside the handle moves it by one step.
    slider->setPageStep(1);
    NotifyOnSignal(*this, slider, &QSlider::valueChanged, OnChange);
}

void TTrackBar::SetRange(int min, int max)
{
    // A new range can move the value: 8 in a range of 0 to 5 becomes 5. This is not notified, so
    // the caller must read Position if it matters.
    const QSignalBlocker quiet(WidgetOf(*this));
    WidgetOf<QSlider>(*this)->setRange(min, max);
}

int TTrackBar::Position() const
{
    return WidgetOf<QSlider>(*this)->value();
}

void TTrackBar::SetPosition(int position)
{
    const QSignalBlocker quiet(WidgetOf(*this));
    WidgetOf<QSlider>(*this)->setValue(position);
}

TEdit::TEdit() : TControl(MakePeer(new TEditWidget))
{
    // Qt emits textEdited for the user's typing but not for setText, so the setters need no
    // blocker.
    NotifyOnSignal(*this, WidgetOf<QLineEdit>(*this), &QLineEdit::textEdited, OnChange);
}

std::string TEdit::Text() const
{
    return FromQt(WidgetOf<QLineEdit>(*this)->text());
}

sys::FullText TEdit::FullText() const
{
    return FromQtFull(WidgetOf<QLineEdit>(*this)->text());
}

void TEdit::SetText(std::string_view text)
{
    WidgetOf<QLineEdit>(*this)->setText(ToQt(text));
}

void TEdit::SetText(const sys::FullText& text)
{
    WidgetOf<QLineEdit>(*this)->setText(ToQt(text));
}

void TEdit::SetMaxLength(int characters)
{
    // A text that is already longer is cut to the limit.
    WidgetOf<QLineEdit>(*this)->setMaxLength(characters);
}

} // namespace quorvan
