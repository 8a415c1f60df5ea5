#include "platform/cmd/console.h"

#include "platform/cmd/signals.h"
#include "platform/cmd/streams.h"
#include "platform/system/host_files.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>

namespace quorvan::cmd {

namespace {

struct ConsoleSetting {
    std::string_view program;
    const char* variable;
    const char* value;
};

// Git's editor, whichever the user has chosen, would draw into the transcript; on the console, the window points
// to it. The two others would look for a graphical dialog, and take its absence for an empty passphrase.
constexpr ConsoleSetting kConsoleSettings[] = {
    {"git", "GIT_EDITOR",
     R"(sh -c 'unset GIT_EDITOR; eval "$(git var GIT_EDITOR) \"\$@\"" </dev/tty >/dev/tty' editor)"},
    {"ssh-add", "SSH_ASKPASS_REQUIRE", "never"},
    {"ssh-keygen", "SSH_ASKPASS_REQUIRE", "never"},
};

// Empty unless this process is in the console's foreground.
sys::Descriptor OpenOwnConsole()
{
    sys::Result<sys::Descriptor> terminal = sys::OpenHostFile(sys::kConsoleDevice, O_RDWR);
    return terminal && tcgetpgrp(terminal->Get()) == getpgrp() ? std::move(*terminal) : sys::Descriptor();
}

sys::Result<std::string> ReadUpToEndMark(int terminal)
{
    std::string text;
    while (!text.ends_with(kEndOfInput)) {
        if (Interrupted())
            return sys::Status(EINTR);
        char line[MAX_CANON];
        const ssize_t count = read(terminal, line, sizeof line);
        if (count == 0)
            return text;
        if (count > 0)
            text.append(line, static_cast<std::size_t>(count));
        else if (errno != EINTR)
            return sys::Status::FromErrno();
    }
    text.pop_back();
    return text;
}

bool SameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::ranges::equal(a.c_cc, b.c_cc);
}

} // namespace

ForegroundLoan::ForegroundLoan() : FTerminal(OpenOwnConsole())
{
    if (tcgetattr(FTerminal.Get(), &FModes) != 0)
        FTerminal.Close();
}

ForegroundLoan::~ForegroundLoan()
{
    GiveToOwnGroup();
}

void ForegroundLoan::GiveToOwnGroup() const
{
    if (FTerminal)
        tcsetpgrp(FTerminal.Get(), getpgrp());
}

void ForegroundLoan::RestoreModes() const
{
    termios left{};
    if (!FTerminal || tcgetattr(FTerminal.Get(), &left) != 0)
        return;
    tcsetattr(FTerminal.Get(), TCSANOW, &FModes);
    if (SameModes(left, FModes))
        return;
    // A program that took the terminal and was killed has left its own screen in front, the cursor hidden, the
    // keys sending what it asked for, and perhaps its output stopped. Entering the other screen first and leaving
    // it at once keeps the cursor where it is when the program never left the usual one.
    constexpr std::string_view kGiveScreenBack = "\033[?1049h\033[?1049l\033[?25h\033[?1l\033>\033[?2004l"
                                                 "\033[?1000l\033[?1002l\033[?1003l\033[?1006l\033[0m";
    tcflow(FTerminal.Get(), TCOON);
    sys::WriteAll(FTerminal.Get(), kGiveScreenBack);
}

sys::Result<std::string> ReadDevice(std::string_view device)
{
    if (device == sys::kNullDevice)
        return std::string();
    const sys::Result<sys::Descriptor> terminal = sys::OpenHostFile(sys::kConsoleDevice, O_RDWR);
    termios usual{};
    if (!terminal || tcgetattr(terminal->Get(), &usual) < 0)
        return sys::Status::FromErrno();

    // To the terminal, Ctrl-Z usually means "suspend".
    termios modes = usual;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    modes.c_cc[VEOL] = kEndOfInput;
    tcsetattr(terminal->Get(), TCSANOW, &modes);
    sys::Result<std::string> text = ReadUpToEndMark(terminal->Get());
    tcsetattr(terminal->Get(), TCSANOW, &usual);
    return text;
}

void DiscardConsoleInput()
{
    if (const sys::Descriptor terminal = OpenOwnConsole())
        tcflush(terminal.Get(), TCIFLUSH);
}

void PointProgramToConsole(std::string_view name)
{
    constexpr int kKeepUsersValue = 0;
    for (const auto& [program, variable, value] : kConsoleSettings) {
        if (program == name && sys::OpenHostFile(sys::kConsoleDevice, O_RDWR))
            setenv(variable, value, kKeepUsersValue);
    }
}

} // namespace quorvan::cmd
