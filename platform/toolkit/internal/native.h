// Between the toolkit's classes and Qt. Only the toolkit's own sources include this.
//
// A ready-made control hands its widget to the base class, and reaches it again with WidgetOf:
//
//     TLabel::TLabel() : TControl(MakePeer(new QLabel)) {}
//     void TLabel::SetCaption(std::string_view caption) { WidgetOf<QLabel>(*this)->setText(ToQt(caption)); }
//
// The base class then places, shows, colours and deletes the widget, and turns its keys, mouse and focus into the
// control's events before the widget sees them.
#pragma once

#include "platform/system/full_text.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/internal/peer.h"

#include <memory>
#include <string>
#include <string_view>

class QColor;
class QFont;
class QIcon;
class QPoint;
class QString;
class QWidget;

namespace quorvan {

std::unique_ptr<TPeer> MakePeer(QWidget* widget);

template <class Widget = QWidget>
Widget* WidgetOf(const TControl& control)
{
    return static_cast<Widget*>(control.Peer().Widget());
}

// A TBox or a notebook places the widget, and the bounds of its control only follow.
bool IsLaidOut(const QWidget& widget);

// The window that a dialog of `owner` belongs to: its form, or else the active or the main form.
QWidget* DialogParent(const TControl* owner);

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);
QString ToQt(const sys::FullText& text);
sys::FullText FromQtFull(const QString& text);
QString CaptionToQt(std::string_view caption);               // "~" marks the mnemonic
QString Translated(const char* german, const char* english); // from UTF-8, in the current language

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);

QPoint ToGlobal(TPoint screenPoint);
TPoint FromGlobal(const QPoint& point);
TRect BoundsOf(const QWidget& widget); // in its parent, or those of a window on the screen

QIcon IconNamed(std::string_view name); // of a registered picture; a null icon when none has the name

} // namespace quorvan
