#include "platform/system/session/pseudo_terminal.h"

#include "platform/system/text.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace quorvan::sys {

namespace {

constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_CLOEXEC;

// Backspace then takes back a whole character of a typed line. The screen is drawn as fast as it is written, so
// Ctrl+S and Ctrl+Q are characters like any other: as a stop, one typed into the VIO window would hold every
// program that writes to the screen, and the request that interrupts them, until a Ctrl+Q.
void SetInputModes(const Descriptor& terminal)
{
    termios modes{};
    if (tcgetattr(terminal.Get(), &modes) == 0) {
        modes.c_iflag |= IUTF8;
        modes.c_iflag &= ~(IXON | IXOFF | IXANY);
        tcsetattr(terminal.Get(), TCSANOW, &modes);
    }
}

} // namespace

Result<std::shared_ptr<PseudoTerminal>> PseudoTerminal::Create()
{
    Descriptor master(posix_openpt(kOpenFlags | O_NONBLOCK));
    char device[PATH_MAX];
    if (!master || unlockpt(master.Get()) != 0 || ptsname_r(master.Get(), device, sizeof device) != 0)
        return Status::FromErrno();
    Descriptor slave(open(device, kOpenFlags));
    if (!slave)
        return Status::FromErrno();
    return std::make_shared<PseudoTerminal>(std::move(master), std::move(slave), device);
}

PseudoTerminal::PseudoTerminal(Descriptor master, Descriptor slave, std::string device)
    : FMaster(std::move(master)), FSlave(std::move(slave)), FDevice(std::move(device))
{
    SetInputModes(FSlave);
    FPublished.Allocate(sizeof(PublishedScreen));
    SetSize(kFirstScreenSize);
    Announce();
    FOutputThread = std::jthread([this](const std::stop_token& stop) { ShowOutput(stop); });
}

std::vector<std::string> PseudoTerminal::Variables() const
{
    return {std::string("TERM=") + Emulator::kTerminalType,
            std::string(kScreenVariable) + '=' + std::to_string(FPublished.Address())};
}

ScreenImage PseudoTerminal::Image() const
{
    const std::lock_guard lock(FMutex);
    return FEmulator.Image();
}

ScreenSize PseudoTerminal::Size() const
{
    const std::lock_guard lock(FMutex);
    return FEmulator.Size();
}

void PseudoTerminal::Resize(ScreenSize size)
{
    const std::lock_guard lock(FMutex);
    SetSize(size);
    Announce();
}

// The master shows the modes that the programs have set on their side.
TerminalModes PseudoTerminal::Modes() const
{
    termios modes{};
    if (tcgetattr(FMaster.Get(), &modes) != 0)
        return {};
    const auto character = [&](int index) {
        return modes.c_cc[index] == _POSIX_VDISABLE ? '\0' : static_cast<char>(modes.c_cc[index]);
    };
    return {.canonical = (modes.c_lflag & ICANON) != 0,
            .echo = (modes.c_lflag & ECHO) != 0,
            .signals = (modes.c_lflag & ISIG) != 0,
            .crToNewline = (modes.c_iflag & ICRNL) != 0,
            .interrupt = character(VINTR),
            .erase = character(VERASE),
            .kill = character(VKILL),
            .endOfFile = character(VEOF)};
}

void PseudoTerminal::FreshLine()
{
    const std::lock_guard lock(FMutex);
    if (FEmulator.Image().cursorColumn == 0)
        return;
    FEmulator.Interpret("\r\n");
    Announce();
}

void PseudoTerminal::SendText(std::string_view utf8)
{
    FKeyboard.Write(utf8);
}

void PseudoTerminal::SendKey(TerminalKey key, KeyModifiers modifiers)
{
    const std::lock_guard lock(FMutex);
    FEmulator.Press(key, modifiers);
}

void PseudoTerminal::Observe(std::function<void()> changed)
{
    const std::lock_guard lock(FMutex);
    FChanged = std::move(changed);
}

void PseudoTerminal::ShowOutput(const std::stop_token& stop)
{
    StreamReader reader(FMaster.Get());
    // A request may be split over two reads, so the end of the last read is looked at again with the start of
    // this one.
    const std::size_t overlap = kInterruptRequest.size() - 1;
    std::string seam;
    for (std::string_view output; !(output = reader.Read(stop)).empty();) {
        seam += output.substr(0, overlap);
        if (Contains(output, kInterruptRequest) || Contains(seam, kInterruptRequest))
            ioctl(FMaster.Get(), TIOCSIG, SIGINT);
        seam = output.size() >= overlap ? std::string(output.substr(output.size() - overlap))
                                        : seam.substr(seam.size() - std::min(seam.size(), overlap));
        const std::lock_guard lock(FMutex);
        // Nothing tells of a size that a program has set (stty rows 50), so its next output has to.
        if (const ScreenSize size = DeviceSize(); size != FEmulator.Size())
            SetSize(size);
        FEmulator.Interpret(output);
        Announce();
    }
}

ScreenSize PseudoTerminal::DeviceSize() const
{
    winsize size{};
    ioctl(FMaster.Get(), TIOCGWINSZ, &size);
    return {size.ws_row, size.ws_col};
}

void PseudoTerminal::SetSize(ScreenSize size)
{
    size.rows = std::clamp(size.rows, kSmallestScreenSize.rows, kLargestScreenSize.rows);
    size.columns = std::clamp(size.columns, kSmallestScreenSize.columns, kLargestScreenSize.columns);
    if (size != FEmulator.Size())
        FEmulator.Resize(size);
    const winsize deviceSize{static_cast<unsigned short>(size.rows), static_cast<unsigned short>(size.columns), 0,
                             0};
    ioctl(FMaster.Get(), TIOCSWINSZ, &deviceSize);
}

void PseudoTerminal::SetOutputColumns(int columns)
{
    if (const auto published = FPublished.As<PublishedScreen>())
        published->outputColumns = static_cast<std::uint32_t>(std::max(columns, 0));
}

void PseudoTerminal::Announce()
{
    if (const auto published = FPublished.As<PublishedScreen>())
        FEmulator.Publish(*published);
    if (FChanged)
        FChanged();
}

} // namespace quorvan::sys
