#include "platform/toolkit/internal/native.h"

#include "platform/system/text.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/language.h"

#include <QApplication>
#include <QColor>
#include <QWidget>

namespace quorvan {

QWidget* DialogParent(const TControl* owner)
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    const TForm* form = owner ? owner->Form() : nullptr;
    // Only a form will do: the VIO window may go at any time, and would take the dialog with it.
    for (const TForm* candidate : Application->Forms()) {
        if (!form && WidgetOf(*candidate) == QApplication::activeWindow())
            form = candidate;
    }
    if (!form)
        form = Application->MainForm();
    return form && form->Visible() ? WidgetOf(*form) : nullptr;
}

QString ToQt(std::string_view text)
{
    return QString::fromStdString(sys::ToUtf8(text));
}

std::string FromQt(const QString& text)
{
    return sys::FromUtf8(text.toStdString());
}

QString ToQt(const sys::FullText& text)
{
    return QString::fromStdString(sys::ToValidUtf8(text));
}

sys::FullText FromQtFull(const QString& text)
{
    return sys::FromUtf8Full(text.toStdString());
}

QString CaptionToQt(std::string_view caption)
{
    return ToQt(caption).replace('&', "&&").replace('~', '&');
}

QString Translated(const char* german, const char* english)
{
    return QString::fromUtf8(ApplicationLanguage() == kGerman ? german : english);
}

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(color);
}

TColor FromQColor(const QColor& color)
{
    return Rgb(color.red(), color.green(), color.blue());
}

QPoint ToGlobal(TPoint screenPoint)
{
    return {screenPoint.x, ScreenHeight() - 1 - screenPoint.y};
}

TPoint FromGlobal(const QPoint& point)
{
    return {point.x(), ScreenHeight() - 1 - point.y()};
}

TRect BoundsOf(const QWidget& widget)
{
    const int outerHeight = widget.isWindow() ? ScreenHeight() : widget.parentWidget()->height();
    return RectAt(widget.x(), outerHeight - widget.y() - widget.height(), widget.width(), widget.height());
}

} // namespace quorvan
