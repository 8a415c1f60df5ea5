#include "platform/toolkit/application.h"

#include "platform/system/environment.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/frames.h"
#include "platform/toolkit/internal/hooks.h"
#include "platform/toolkit/internal/message_loop.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/threads.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QPixmapCache>
#include <QScreen>
#include <QStyle>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace quorvan {
namespace {

constexpr int kDefaultPointSize = 9;

// Quorvan places its own windows, which a Wayland client cannot do; there it goes through XWayland.
std::string ChoosePlatform()
{
    if (SeamHooks)
        return SeamHooks->Platform();
    const std::string wanted = sys::GetEnvironment("QT_QPA_PLATFORM").value_or("");
    return wanted.empty() || wanted.starts_with("wayland") ? "xcb" : wanted;
}

void ReportMissingDisplay(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/)
{
    if (type != QtFatalMsg)
        return;
    const std::string display = sys::GetEnvironment("DISPLAY").value_or("");
    const std::string reason =
        display.empty() ? "DISPLAY is not set" : "the display " + display + " cannot be opened";
    std::fprintf(stderr, "Quorvan needs a graphical desktop (X11 or XWayland), but %s.\n", reason.c_str());
    TApplication::Halt(EXIT_FAILURE);
}

// Qt's remarks on the desktop it finds are of no use to the user.
void ReportOnlyErrors(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The platform is named by an argument, because a variable would be inherited by every command.
class TQtApplication {
public:
    TQtApplication()
    {
        qInstallMessageHandler(ReportMissingDisplay);
        FApplication.emplace(FArgumentCount, FArguments.data());
        qInstallMessageHandler(ReportOnlyErrors);
        QApplication::setQuitOnLastWindowClosed(false);
        // The program's own colours assume a light desktop.
        QApplication::setStyle("Fusion");
        QApplication::setPalette(QApplication::style()->standardPalette());
        // The style keeps its pictures of scroll bars and buttons in Qt's pixmap cache, under names that hold the
        // palette's serial number, so that every window adds names; and the cache never forgets the name of a
        // picture that it has let go. Without it, a process that opens window after window keeps its size.
        QPixmapCache::setCacheLimit(0);
    }

private:
    std::array<std::string, 3> FTexts{"quorvan", "-platform", ChoosePlatform()};
    std::array<char*, 4> FArguments{FTexts[0].data(), FTexts[1].data(), FTexts[2].data(), nullptr};
    int FArgumentCount = FTexts.size();
    std::optional<QApplication> FApplication;
};

QSize ScreenSize()
{
    return QApplication::primaryScreen()->virtualSize();
}

} // namespace

struct TApplication::TState {
    TQtApplication qt;
    TWorkQueue workQueue;
    TFrameClock frameClock;
    bool loopRuns = false;
    std::once_flag logOpened;
    std::optional<sys::LogFile> log;
};

TApplication::TApplication()
    : FState(std::make_unique<TState>()), FFont(TFont::WithPointSize("Helv", kDefaultPointSize))
{
    Application = this;
}

TApplication::~TApplication()
{
    TComponent::Destroy();
    Application = nullptr;
}

void TApplication::Run()
{
    if (FMainForm)
        FMainForm->Show();
    if (FTerminated)
        return;
    FState->loopRuns = true;
    QApplication::exec();
    FState->loopRuns = false;
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (FState->loopRuns)
        QApplication::exit();
}

void TApplication::ProcessMessages()
{
    const TNestedLoop nested;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TApplication::InNestedLoop() const
{
    return NestedLoopRuns();
}

void TApplication::Halt(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void TApplication::SetFont(const TFont& font)
{
    FFont = font;
}

void TApplication::LogWriteln(std::string_view line)
{
    std::call_once(FState->logOpened, [this] { FState->log.emplace(sys::ProgramDirectory() + "quorvan.log"); });
    FState->log->WriteLine(line);
}

int ScreenWidth()
{
    return ScreenSize().width();
}

int ScreenHeight()
{
    return ScreenSize().height();
}

TPoint MousePosition()
{
    return FromGlobal(QCursor::pos());
}

int SystemScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void Beep(int frequency, int milliseconds)
{
    if (!OnWindowThread())
        PostToWindowThread([=] { Beep(frequency, milliseconds); });
    else if (SeamHooks)
        SeamHooks->Beep(frequency, milliseconds);
    else
        QApplication::beep();
}

bool TClipboard::Open()
{
    return Application && !(SeamHooks && SeamHooks->ClipboardBusy());
}

namespace {

// For a desktop without a PRIMARY selection, such as the offscreen one of the tests. In UTF-8.
std::optional<std::string> OwnPrimary;

bool DesktopHasPrimary()
{
    return QApplication::clipboard()->supportsSelection();
}

} // namespace

bool TClipboard::HasText() const
{
    if (ReadsPrimary && !DesktopHasPrimary())
        return OwnPrimary.has_value();
    const QMimeData* data =
        QApplication::clipboard()->mimeData(ReadsPrimary ? QClipboard::Selection : QClipboard::Clipboard);
    return data && data->hasText();
}

std::optional<sys::FullText> TClipboard::FullText() const
{
    if (!HasText())
        return std::nullopt;
    const std::string text = ReadsPrimary && !DesktopHasPrimary()
                                 ? *OwnPrimary
                                 : QApplication::clipboard()
                                       ->text(ReadsPrimary ? QClipboard::Selection : QClipboard::Clipboard)
                                       .toStdString();
    return sys::FromUtf8Full(sys::ToCrLf(text));
}

std::optional<std::string> TClipboard::Text() const
{
    std::optional<sys::FullText> text = FullText();
    return text ? std::optional(std::move(text->text)) : std::nullopt;
}

void TClipboard::SetText(const sys::FullText& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(sys::ToLf(sys::ToValidUtf8(text))));
}

void TClipboard::SetPrimaryText(const sys::FullText& text)
{
    std::string utf8 = sys::ToLf(sys::ToValidUtf8(text));
    if (DesktopHasPrimary())
        QApplication::clipboard()->setText(QString::fromStdString(utf8), QClipboard::Selection);
    else
        OwnPrimary = std::move(utf8);
}

} // namespace quorvan

#ifdef __SANITIZE_THREAD__
// Qt is built without ThreadSanitizer, which therefore cannot see the locks between Qt's own threads.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6DBus.so.6\n"
           "called_from_lib:libQt6XcbQpa.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libdbus-1.so.3\n"
           "mutex:libX11.so.6\n"
           "called_from_lib:libxcb.so.1\n";
}
#endif
