/*
 * Drives the toolkit from inside the process: input calls build Qt events, send them straight to a
 * widget, and let Settle run the event loop and paint. In the other direction the toolkit reaches
 * the hooks object through the global SeamHooks; it logs beeps, boxes, popups and drags in the
 * Seam's public fields and takes its replies from there. The hooks object also owns the
 * application, the held mouse buttons and a millisecond clock that moves only in AdvanceTime.
 * SeamHooks is a single pointer, so only one Seam can be in use at a time.
 */
#include "platform/seam/seam.h"

#include "platform/system/drives.h"
#include "platform/system/text.h"
#include "platform/toolkit/help/help_window.h"
#include "platform/toolkit/internal/frames.h"
#include "platform/toolkit/internal/hooks.h"
#include "platform/toolkit/internal/input.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/language.h"
#include "platform/toolkit/timers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace quorvan::test {
namespace {

constexpr int kSettlingRounds = 4; // a handler may post again, and Paint may ask for another frame
constexpr int kPollingTime = 2;    // milliseconds

struct NamedKey {
    std::string_view name;
    TKeyCode code;
};

constexpr NamedKey kNamedKeys[] = {
    {"BS", vkBackspace},
    {"Tab", vkTab},
    {"CR", vkReturn},
    {"Enter", vkEnter},
    {"Esc", vkEsc},
    {"Space", vkSpace},
    {"Left", vkLeft},
    {"Right", vkRight},
    {"Up", vkUp},
    {"Down", vkDown},
    {"Home", vkHome},
    {"End", vkEnd},
    {"PgUp", vkPageUp},
    {"PgDn", vkPageDown},
    {"Ins", vkIns},
    {"Del", vkDel},
    {"Shift", Shift(vkShift)},
    {"Ctrl", Ctrl(vkCtrl)},
    {"Alt", Alt(vkAlt)},
    {"AltGr", vkAltGr},
    {"Pause", vkPause},
};

constexpr NamedKey kHeldKeys[] = {{"C-", kcCtrl}, {"S-", kcShift}, {"A-", kcAlt}};

// Strips one held-key prefix per call and recurses on the rest: "C-S-Y" becomes kcCtrl | kcShift |
// the key of "Y". An unknown or empty name throws std::invalid_argument.
TKeyCode KeyNamed(std::string_view name)
{
    for (const auto& [prefix, bit] : kHeldKeys) {
        // The name must be longer than the prefix, so that something is left to name the key:
        // "C--" is Ctrl with the minus key.
        if (name.size() > prefix.size() && name.starts_with(prefix)) {
            const TKeyCode key = bit | KeyNamed(name.substr(prefix.size()));
            // Shift with Tab is a key code of its own. Ctrl and Alt are masked out of the
            // comparison, so "S-C-Tab" is converted as well; in "C-S-Tab" the inner call has
            // already done it.
            return (key & ~(kcCtrl | kcAlt)) == Shift(vkTab) ? (key & ~kcKeyMask) | vkBackTab : key;
        }
    }
    // Comes before the function keys, so "F" alone is the letter and "F5" is vkF1 + 4.
    if (name.size() == 1)
        return CharKey(name[0]);
    if (const auto* named = std::ranges::find(kNamedKeys, name, &NamedKey::name); named != std::end(kNamedKeys))
        return named->code;
    if (const auto number = name.starts_with('F') ? sys::ParseInt(name.substr(1)) : std::nullopt)
        return vkF1 + *number - 1;
    throw std::invalid_argument("No such key: " + std::string(name));
}

void SendToFocus(QKeyEvent& press)
{
    QKeyEvent release(QEvent::KeyRelease, press.key(), press.modifiers(), press.text());
    for (QKeyEvent* event : {&press, &release}) {
        // Looked up again for the release, because the press may have moved the focus or closed
        // the window. Without a focused widget or an active window the event is dropped.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (target)
            QApplication::sendEvent(target, event);
    }
}

// Lists and trees take the mouse within their frame.
QWidget* MouseWidget(const TControl& control)
{
    const auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(control));
    return area ? area->viewport() : WidgetOf(control);
}

// Goes by way of global coordinates, because the origin of the control's client area need not be
// that of the widget that takes the mouse.
QPoint WidgetPoint(const TControl& control, TPoint point)
{
    return MouseWidget(control)->mapFromGlobal(ToGlobal(control.ClientToScreen(point)));
}

Qt::KeyboardModifiers Modifiers(TShiftState keys)
{
    return Qt::KeyboardModifiers::fromInt(ModifiersOf(keys));
}

// Plays a whole drag: enter, move, then a drop if the widget accepted both, or else a leave.
// Without `drop` it stops after the move, and the widget is sent neither a drop nor a leave.
bool SendDrag(const Seam::DropTarget& target, const QMimeData& data, bool drop)
{
    QWidget* widget = WidgetOf(*target.control);
    const QPoint point = WidgetPoint(*target.control, target.point);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Modifiers(target.keys));
    QApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Modifiers(target.keys));
    QApplication::sendEvent(widget, &move);
    const bool accepted = enter.isAccepted() && move.isAccepted();
    QDropEvent dropped(point, Qt::CopyAction, &data, Qt::NoButton, Modifiers(target.keys));
    QDragLeaveEvent leave;
    if (drop)
        QApplication::sendEvent(widget, accepted ? static_cast<QEvent*>(&dropped) : &leave);
    return accepted;
}

bool SendFileDrag(const Seam::DropTarget& target, const sys::FullText& file, bool drop)
{
    // The drag events only point to this data, so it has to live until SendDrag returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(sys::ToHostPath(file).value()))});
    return SendDrag(target, data, drop);
}

// Cuts the key text behind the tab and the "~" marks: "~Open\tCtrl+O" gives "Open". Without a tab
// the whole caption is kept.
std::string PlainCaption(const TMenuItem& item)
{
    return sys::ReplaceAll(item.caption.substr(0, item.caption.find('\t')), "~", "");
}

} // namespace

class Seam::Hooks : public TSeamHooks {
public:
    Hooks(Seam& seam, Timers timers) : FSeam(seam), FTimerKind(timers)
    {
        // Qt's offscreen platform reads this file while the application object is built. So it is
        // written and flushed before that, and can be removed right after. SeamHooks is set first
        // too, so that the hooks can be reached during construction.
        FScreenFile.open();
        FScreenFile.write(QString(R"({"windowFrameMargins": false, "screens": [{"width": %1, "height": %2}]})")
                              .arg(kScreenWidth)
                              .arg(kScreenHeight)
                              .toUtf8());
        FScreenFile.flush();
        SeamHooks = this;
        SetApplicationLanguage(kEnglish);
        FApplication.emplace();
        FScreenFile.remove();
    }

    ~Hooks() override
    {
        // The application goes while SeamHooks still points here, so that whatever its teardown
        // asks of the hooks finds them.
        FApplication.reset();
        SeamHooks = nullptr;
    }

    std::string Platform() const override
    {
        return "offscreen:configfile=" + FScreenFile.fileName().toStdString();
    }
    void Beep(int frequency, int milliseconds) override { FSeam.beeps.push_back({frequency, milliseconds}); }
    bool ClipboardBusy() const override { return FSeam.clipboardBusy; }

    // Nothing is shown and nothing waits: the result is returned at once. Each message box uses up
    // one answer, so with one answer and two boxes the second gets its ResultWhenClosed().
    TModalResult RunDialog(TDialog& dialog) override
    {
        const auto* box = dynamic_cast<TMessageBox*>(&dialog);
        if (!box)
            return FSeam.onDialog ? FSeam.onDialog(dialog) : mrCancel;
        FSeam.boxes.push_back({box->text, box->kind, box->buttons, box->bounds});
        if (FSeam.answers.empty())
            return box->ResultWhenClosed();
        const TModalResult answer = FSeam.answers.front();
        FSeam.answers.pop_front();
        return answer;
    }

    void Popup(TPopupMenu& menu, TPoint screenPoint) override
    {
        // Only a pointer is kept; it is valid no longer than the menu itself.
        FSeam.popup = &menu;
        FSeam.popupPoint = screenPoint;
    }

    bool RunDrag(const TExternalDragDropObject& source, const QMimeData& data) override
    {
        FSeam.drags.push_back(source);
        // The drop ends the press that began the drag, and no release follows through SendMouse.
        // Left set, the button would count as held in later mouse events.
        FButtons = {};
        return FSeam.dropTarget.control && SendDrag(FSeam.dropTarget, data, true);
    }

    bool TakeOverTimer(TTimer& timer) override
    {
        // Dropping the old tick first keeps at most one per timer, so a restart replaces it.
        ReleaseTimer(timer);
        // At least 1 ms ahead, so that a timer with interval 0 cannot keep AdvanceTime at the same
        // moment forever.
        if (FTimerKind != Timers::Real)
            FTicks.push_back({FNow + std::max(1, timer.Interval()), &timer});
        return FTimerKind != Timers::Real;
    }

    void ReleaseTimer(TTimer& timer) override
    {
        std::erase_if(FTicks, [&](const Tick& tick) { return tick.timer == &timer; });
    }

    // Manual timers also count in FNow, but only Fixed ones present it as the clock.
    std::optional<TClock::time_point> Now() const override
    {
        if (FTimerKind != Timers::Fixed)
            return std::nullopt;
        return TClock::time_point(std::chrono::milliseconds(FNow));
    }

    // Jumps from one due tick to the next. From 0, an interval of 30 and a time of 100 give ticks
    // at 30, 60 and 90; the clock then stands at 100 and the next tick is due at 120. Of ticks due
    // together, the one set first runs first.
    void AdvanceTime(std::chrono::milliseconds time)
    {
        const std::int64_t end = FNow + time.count();
        while (!FTicks.empty()) {
            // A copy, because setting the timer again changes FTicks.
            const Tick next = std::ranges::min(FTicks, {}, &Tick::time);
            if (next.time > end)
                break;
            FNow = next.time;
            // Set again before its handler runs, so that a handler which releases the timer has
            // the last word. The timer is not touched after its tick.
            TakeOverTimer(*next.timer);
            next.timer->TimerTick();
            QApplication::processEvents();
        }
        // A handler may itself advance the time beyond `end`; the clock must not go back.
        FNow = std::max(FNow, end);
    }

    void SendMouse(QEvent::Type type, TControl& control, TPoint point, int qtButton, TShiftState keys)
    {
        const auto button = static_cast<Qt::MouseButton>(qtButton);
        // Changed before the event is built, as Qt counts a button as held during its press but no
        // longer during its release. A move leaves the held buttons as they are.
        if (button != Qt::NoButton)
            FButtons.setFlag(button, type != QEvent::MouseButtonRelease);
        const QPoint global = ToGlobal(control.ClientToScreen(point));
        // The cursor is moved first and the events this causes are handled, so that code which
        // asks for the cursor position finds it at the point of the event.
        QCursor::setPos(global);
        QApplication::processEvents();
        QMouseEvent event(type, WidgetPoint(control, point), global, button, FButtons, Modifiers(keys));
        QApplication::sendEvent(MouseWidget(control), &event);
        FSeam.Settle();
    }

private:
    struct Tick {
        // When it is due, in milliseconds on the scale of FNow.
        std::int64_t time;
        TTimer* timer;
    };

    Seam& FSeam;
    Timers FTimerKind;
    QTemporaryFile FScreenFile;
    std::int64_t FNow = 0;
    std::vector<Tick> FTicks;
    Qt::MouseButtons FButtons;
    // Optional, because it may only be built once the screen file is written.
    std::optional<TApplication> FApplication;
};

// FHooks is the last member of Seam, so the fields that the hooks write to exist before the
// application is built and outlast it.
Seam::Seam(Timers timers) : FHooks(std::make_unique<Hooks>(*this, timers)) {}

// Defined here, where Hooks is a complete type, as the unique_ptr needs to delete it.
Seam::~Seam() = default;

void Seam::Settle()
{
    // A fixed number of rounds, so that a handler which posts again each time cannot hang the
    // call.
    for (int round = 0; round < kSettlingRounds; ++round) {
        QApplication::processEvents();
        // processEvents leaves deferred deletions alone outside a running event loop, so they are
        // sent explicitly, and before drawing.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TFrameClock::DrawNow();
    }
}

bool Seam::RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    // WaitForMoreEvents sleeps until something arrives. This timer wakes it in real time, so that
    // a condition met by another thread is noticed and the deadline is checked even when no event
    // comes.
    QTimer poll;
    poll.start(kPollingTime);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void Seam::AdvanceTime(std::chrono::milliseconds time)
{
    FHooks->AdvanceTime(time);
    Settle();
}

void Seam::Keys(std::string_view keys)
{
    while (!keys.empty()) {
        // A "<" without a later ">" is typed as a plain character. For "<BS>" `end` is 3, the name
        // is the 2 characters between, and 4 are removed.
        const std::size_t end = keys.front() == '<' ? keys.find('>') : std::string_view::npos;
        const bool isNamed = end != std::string_view::npos;
        const std::string_view name = isNamed ? keys.substr(1, end - 1) : keys.substr(0, 1);
        // These two stand for text, so they are typed; with a prefix, as in "S-Space", the key is
        // pressed. A wrong name throws only after the keys before it have been sent.
        if (isNamed && name != "lt" && name != "Space")
            Press(KeyNamed(name));
        else
            Type(!isNamed ? name : name == "lt" ? "<" : " ");
        keys.remove_prefix(isNamed ? end + 1 : 1);
    }
}

void Seam::Press(TKeyCode key, int repeatCount)
{
    // Waiting events may still move the focus, so they are handled before the target is chosen.
    QApplication::processEvents();
    SendToFocus(*KeyEventFor(key, repeatCount));
    Settle();
}

void Seam::Type(std::string_view characters)
{
    for (const QChar character : ToQt(characters)) {
        QApplication::processEvents();
        // Qt's key codes for letters are those of the capitals: "a" is sent as the key of "A" with
        // the text "a". Shift is not reported, even for a capital.
        QKeyEvent event(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, character);
        SendToFocus(event);
    }
    Settle();
}

void Seam::TypeUtf8(std::string_view characters)
{
    while (!characters.empty()) {
        const std::string_view character = sys::TakeUtf8Character(characters);
        QApplication::processEvents();
        // One event per character, even where UTF-16 needs two units for it. The key is unknown;
        // only the text tells what was typed.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
        SendToFocus(event);
    }
    Settle();
}

void Seam::CommitUtf8(std::string_view characters)
{
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(characters.data(), static_cast<qsizetype>(characters.size())));
    // Unlike key presses, this does not fall back to the active window: without a focused widget
    // the text is dropped.
    if (QWidget* target = QApplication::focusWidget())
        QApplication::sendEvent(target, &event);
    Settle();
}

void Seam::MouseDown(TControl& control, TPoint point, TMouseButton button, TShiftState keys)
{
    FHooks->SendMouse(QEvent::MouseButtonPress, control, point, QtButtonOf(button), keys);
}

void Seam::MouseUp(TControl& control, TPoint point, TMouseButton button, TShiftState keys)
{
    FHooks->SendMouse(QEvent::MouseButtonRelease, control, point, QtButtonOf(button), keys);
}

void Seam::MouseMove(TControl& control, TPoint point, TShiftState keys)
{
    FHooks->SendMouse(QEvent::MouseMove, control, point, Qt::NoButton, keys);
}

void Seam::Click(TControl& control, TPoint point, TMouseButton button, TShiftState keys)
{
    MouseDown(control, point, button, keys);
    MouseUp(control, point, button, keys);
}

void Seam::DoubleClick(TControl& control, TPoint point, TShiftState keys)
{
    Click(control, point, mbButton1, keys);
    // In Qt the double-click event takes the place of the second press, so the order is press,
    // release, double-click, release. The last release also clears the held button.
    FHooks->SendMouse(QEvent::MouseButtonDblClick, control, point, Qt::LeftButton, keys);
    MouseUp(control, point, mbButton1, keys);
}

void Seam::Wheel(TControl& control, int delta)
{
    QWidget* widget = WidgetOf(control);
    const QPoint middle = widget->rect().center();
    // `delta` is Qt's vertical angle in eighths of a degree: 120 is one notch of a common wheel,
    // and a positive value turns it away from the user.
    QWheelEvent event(middle, widget->mapToGlobal(middle), {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    Settle();
}

bool Seam::DragFileOver(TControl& control, TPoint point, std::string_view file, TShiftState keys)
{
    const bool accepted = SendFileDrag({&control, point, keys}, sys::FullText(file), false);
    Settle();
    return accepted;
}

bool Seam::DropFile(TControl& control, TPoint point, std::string_view file, TShiftState keys)
{
    return DropFile(control, point, sys::FullText(file), keys);
}

bool Seam::DropFile(TControl& control, TPoint point, const sys::FullText& file, TShiftState keys)
{
    const bool accepted = SendFileDrag({&control, point, keys}, file, true);
    Settle();
    return accepted;
}

TColor Seam::Pixel(TControl& control, TPoint point)
{
    return Pixels(control, RectAt(point.x, point.y, 1, 1)).at(0);
}

std::vector<TColor> Seam::Pixels(TControl& control, const TRect& rect)
{
    Settle();
    // `top` lies one past the highest row, so the first row is at top - 1: for the pixel at y = 7
    // the rectangle's top is 8.
    const QRect area(WidgetPoint(control, {rect.left, rect.top - 1}), QSize(rect.Width(), rect.Height()));
    const QImage image = WidgetOf(control)->grab(area).toImage();
    std::vector<TColor> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(FromQColor(image.pixelColor(x, y)));
    }
    return pixels;
}

// A caption may itself hold a slash.
TMenuItem* Seam::FindItem(const TMenuItem& menu, std::string_view path)
{
    for (TMenuItem* item : menu.Items()) {
        const std::string caption = PlainCaption(*item);
        if (path == caption)
            return item;
        if (!path.starts_with(caption + '/'))
            continue;
        // A miss below an item does not end the search. For "A/B/C", the item "A" may hold no
        // "B/C" while its neighbour "A/B" holds "C".
        if (TMenuItem* found = FindItem(*item, path.substr(caption.size() + 1)))
            return found;
    }
    return nullptr;
}

std::string Seam::HelpText()
{
    const THelpWindow* window = THelpWindow::Existing();
    return window && window->isVisible() ? FromQt(window->PanelText()) : std::string();
}

void Seam::EndIdleThreads()
{
    // Waits without a time limit. The pool starts new threads when it gets work again.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace quorvan::test
