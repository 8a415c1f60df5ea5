/*
 * Shows message boxes and holds the entry by which a dialog runs modally. ShowModal hands over to
 * the hooks if there are any, else to the dialog's own Run. The free function MessageBox may be
 * called from other threads: it passes the box to the window thread, waits, and gets mrCancel if
 * the wait is given up.
 */
#include "platform/system/text.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/internal/dialog_window.h"
#include "platform/toolkit/internal/hooks.h"
#include "platform/toolkit/internal/message_loop.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/threads.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace quorvan {
namespace {

constexpr int kWidestText = 520; // pixels

struct TMessageLook {
    const char* german;
    const char* english;
    QStyle::StandardPixmap icon;
};

// In the order of TMessageKind.
constexpr TMessageLook kMessageLooks[] = {
    {"Warnung", "Warning", QStyle::SP_MessageBoxWarning},
    {"Fehler", "Error", QStyle::SP_MessageBoxCritical},
    {"Information", "Information", QStyle::SP_MessageBoxInformation},
    {"Frage", "Question", QStyle::SP_MessageBoxQuestion},
};

struct TBoxButton {
    TMessageButtons button;
    TModalResult result;
    const char* german;
    const char* english;
};

// The buttons are added in this order, whatever the order of the flags.
constexpr TBoxButton kBoxButtons[] = {
    {mbYes, mrYes, "&Ja", "&Yes"},
    {mbNo, mrNo, "&Nein", "&No"},
    {mbOk, mrOk, "&OK", "&OK"},
    {mbCancel, mrCancel, "&Abbrechen", "&Cancel"},
};

QLayout* BoxContents(const TMessageBox& box, const QWidget& window)
{
    auto* icon = new QLabel;
    icon->setPixmap(window.style()
                        ->standardIcon(kMessageLooks[box.kind].icon)
                        .pixmap(window.style()->pixelMetric(QStyle::PM_LargeIconSize)));
    auto* text = new QLabel(ToQt(sys::ToLf(box.text)));
    // Keeps Qt from taking a text that looks like markup for rich text.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Short texts keep their natural width. A wider one is wrapped, and the minimum width stops
    // the layout from making it narrow and tall.
    if (text->sizeHint().width() > kWidestText) {
        text->setWordWrap(true);
        text->setMinimumWidth(kWidestText);
    }
    auto* layout = new QHBoxLayout;
    layout->setSpacing(2 * window.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return layout;
}

// The frame that the box will get is taken to be that of its parent.
void PlaceBox(QWidget& window, const TRect& bounds)
{
    const QWidget* parent = window.parentWidget();
    const QSize frame = parent ? parent->frameSize() - parent->size() : QSize(0, 0);
    // The bounds include the frame, while resize sets the inside without it.
    window.resize(QSize(bounds.Width(), bounds.Height()) - frame);
    // Bounds count upwards from the bottom of the screen, Qt downwards from the top: on a screen
    // 1080 high, a top of 700 becomes 380.
    window.move(bounds.left, ScreenHeight() - bounds.top);
}

} // namespace

TModalResult TDialog::ShowModal()
{
    // Lives until the function returns, and so covers the hook as well as Run.
    const TNestedLoop nested;
    return SeamHooks ? SeamHooks->RunDialog(*this) : Run();
}

TModalResult TMessageBox::ResultWhenClosed() const
{
    // The most cautious button present answers for closing: Yes and No give mrNo, with Cancel
    // added it is mrCancel, and OK alone gives mrOk.
    return buttons & mbCancel ? mrCancel : buttons & mbNo ? mrNo : mrOk;
}

TModalResult TMessageBox::Run()
{
    TDialogWindow window(*this, Owner(), Translated(kMessageLooks[kind].german, kMessageLooks[kind].english));
    for (const auto& [button, result, german, english] : kBoxButtons) {
        if (!(buttons & button))
            continue;
        QPushButton* widget = window.AddButton(Translated(german, english), result);
        // There is nothing to type into, so the mnemonic also works without Alt.
        QObject::connect(new QShortcut(widget->shortcut()[0].key(), widget), &QShortcut::activated, widget,
                         &QPushButton::click);
    }
    if (bounds)
        PlaceBox(window.Widget(), *bounds);
    const TModalResult result = window.Run(BoxContents(*this, window.Widget()));
    // mrCancel is translated because a box without a Cancel button must not return a result that
    // the caller never offered.
    return result == mrCancel ? ResultWhenClosed() : result;
}

TModalResult MessageBox(std::string_view text, TMessageKind kind, TMessageButtons buttons)
{
    // Shared, and the text copied, because a caller that gives up waiting returns while show may
    // still be held elsewhere. References to its locals would then dangle.
    const auto result = std::make_shared<TModalResult>(mrCancel);
    const auto show = [=, ownText = std::string(text)] {
        TMessageBox box;
        box.text = ownText;
        box.kind = kind;
        box.buttons = buttons;
        *result = box.ShowModal();
    };
    // On the window thread the box is shown directly, as waiting there would be waiting for
    // itself.
    if (OnWindowThread())
        show();
    else if (!AwaitWindowThread(show, TThread::CurrentStopToken(), TGiveUp::AtAnyTime))
        return mrCancel;
    return *result;
}

} // namespace quorvan
