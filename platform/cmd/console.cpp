#include "platform/cmd/console.h"

#include "platform/cmd/signals.h"
#include "platform/cmd/streams.h"
#include "platform/system/host_files.h"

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
    if (FTerminal)
        tcsetattr(FTerminal.Get(), TCSANOW, &FModes);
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
