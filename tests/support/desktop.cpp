/*
 * Runs programs as child processes with their output caught in scratch files, and builds on that a
 * private X server with a window manager, which tests drive through xdotool and xclip. The server
 * must come up first, as Start puts the display number that it prints into the environment of
 * later programs. Progress is seen by polling: an exit, an output file, a marker file or another
 * xdotool answer.
 */
#include "tests/support/desktop.h"

#include "tests/support/waiting.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <stdexcept>

namespace quorvan::test {
namespace {

constexpr int kSignalExitBase = 128;
constexpr int kCannotRun = 127;
constexpr std::chrono::seconds kTimeToEnd{2};

template <class Condition>
void Await(const std::string& what, Condition condition)
{
    if (!WaitUntil(condition))
        throw std::runtime_error("Waited in vain for " + what);
}

void Redirect(int stream, const char* file, int flags)
{
    // dup2 does not pass on O_CLOEXEC, so the stream survives the exec while the descriptor from
    // open closes by itself.
    dup2(open(file, flags | O_CLOEXEC), stream);
}

} // namespace

Process::Process(const CommandLine& command, const std::filesystem::path& directory)
{
    // Both files exist before the fork, so the child can open them without O_CREAT and the parent
    // can read them at once.
    const std::filesystem::path output = FStreams.Write("output");
    const std::filesystem::path errors = FStreams.Write("errors");
    // env takes the leading NAME=value words, looks the program up in PATH and replaces itself
    // with it, so FId is the program's own id.
    std::vector<const char*> arguments{"env"};
    for (const std::string& word : command)
        arguments.push_back(word.c_str());
    arguments.push_back(nullptr);

    FId = fork();
    if (FId < 0)
        throw std::runtime_error("Cannot start " + command.at(0));
    if (FId > 0)
        return;
    // The signal comes when the thread that forked ends, so a Process must not be made on a thread
    // that it has to outlive.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    Redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    Redirect(STDOUT_FILENO, output.c_str(), O_WRONLY);
    Redirect(STDERR_FILENO, errors.c_str(), O_WRONLY);
    if (chdir(directory.c_str()) == 0)
        execv("/usr/bin/env", const_cast<char* const*>(arguments.data()));
    // Leaves without running exit handlers or flushing buffers copied from the test program.
    _exit(kCannotRun);
}

Process::~Process()
{
    // Once reaped, the id may belong to another process and must get no signal.
    if (!Running())
        return;
    kill(FId, SIGTERM);
    if (WaitUntil([this] { return !Running(); }, kTimeToEnd))
        return;
    kill(FId, SIGKILL);
    waitpid(FId, nullptr, 0);
}

std::string Process::Output() const
{
    return ReadFile(FStreams / "output");
}

std::string Process::Errors() const
{
    return ReadFile(FStreams / "errors");
}

bool Process::WaitForOutput(std::string_view text) const
{
    return WaitUntil([&] { return Output().find(text) != std::string::npos; });
}

bool Process::Running()
{
    int status = 0;
    // waitpid gives 0 while the child runs. The first other answer is kept, since a reaped child
    // cannot be asked again. An end by SIGKILL gives 128 + 9 = 137.
    if (!FExitCode && waitpid(FId, &status, WNOHANG) != 0)
        FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalExitBase + WTERMSIG(status);
    return !FExitCode;
}

std::optional<int> Process::WaitForExit()
{
    return WaitUntil([this] { return !Running(); }) ? FExitCode : std::nullopt;
}

Desktop::Desktop()
{
    const std::string screen = std::to_string(kWidth) + 'x' + std::to_string(kHeight) + "x24";
    FServer = std::make_unique<Process>(CommandLine{"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-dpi",
                                                    "96", "-nolisten", "tcp", "-noreset"});
    // Xvfb picks a free display and writes its number to descriptor 1. Without the line end the
    // number could still be cut short; "12\n" becomes ":12".
    Await("Xvfb", [this] { return FServer->Output().ends_with('\n'); });
    FDisplay = ':' + std::to_string(std::stoi(FServer->Output()));

    // The configuration binds no key, so that all reach the program, but Alt+F4.
    const auto configuration = FFiles.Write("openbox.xml", R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
        <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
        <mouse><context name="Client">
            <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
        </context></mouse>
        <theme><animateIconify>no</animateIconify></theme>
    </openbox_config>)");
    const auto ready = FFiles / "ready";
    FWindowManager = Start({"HOME=" + FFiles.Path().string(), "openbox", "--sm-disable", "--config-file",
                            configuration, "--startup", "touch " + ready.string()});
    Await("openbox", [&] { return exists(ready); });
}

std::unique_ptr<Process> Desktop::Start(CommandLine command, const std::filesystem::path& directory) const
{
    command.insert(command.begin(), {"DISPLAY=" + FDisplay, "QT_QPA_PLATFORM=", "LC_ALL=C.UTF-8"});
    return std::make_unique<Process>(command, directory);
}

std::string Desktop::Run(const CommandLine& command) const
{
    const auto process = Start(command);
    if (!process->WaitForExit())
        throw std::runtime_error(command.at(0) + " does not end");
    std::string output = process->Output();
    if (output.ends_with('\n'))
        output.pop_back();
    return output;
}

std::string Desktop::Xdotool(CommandLine arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    return Run(arguments);
}

std::optional<WindowId> Desktop::FindWindow(const std::string& title) const
{
    // Run ignores the exit code, so a search without a match shows only as empty output.
    const WindowId window = Xdotool({"search", "--onlyvisible", "--limit", "1", "--name", title});
    return window.empty() ? std::nullopt : std::optional(window);
}

WindowId Desktop::WaitForWindow(const std::string& title) const
{
    std::optional<WindowId> window;
    Await("the window " + title, [&] { return (window = FindWindow(title)).has_value(); });
    return window.value_or("");
}

WindowId Desktop::Activate(const std::string& title) const
{
    WindowId window = WaitForWindow(title);
    // Each try activates the window anew before it asks for the focus.
    Await("the focus of " + title, [&] {
        return Xdotool({"windowactivate", window, "getwindowfocus"}) == window;
    });
    return window;
}

std::string Desktop::Title(const WindowId& window) const
{
    return Xdotool({"getwindowname", window});
}

void Desktop::Keys(const std::string& keys) const
{
    CommandLine arguments{"key"};
    std::istringstream names(keys);
    for (std::string name; names >> name;)
        arguments.push_back(name);
    Xdotool(arguments);
}

void Desktop::Type(std::string text) const
{
    std::ranges::replace(text, '\n', '\r');
    // A character that the keyboard lacks is typed through a key that xdotool maps to it for the moment, and the
    // program must see the new map before the key comes.
    const bool mapsKeys = std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // In UTF-8 every byte of a character beyond ASCII is 0x80 or more, so é, C3 A9, takes the
    // slower way.
    if (mapsKeys)
        Xdotool({"type", "--delay", "60", "--", text});
    else
        Xdotool({"type", "--", text});
}

void Desktop::MoveMouse(const WindowId& window, int x, int y) const
{
    Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
}

void Desktop::Click(const WindowId& window, int x, int y, int button) const
{
    MoveMouse(window, x, y);
    Xdotool({"click", std::to_string(button)});
}

std::string Desktop::Clipboard() const
{
    // Not through Run, which would cut a last line end: SetClipboard would then wait in vain for
    // "a\n".
    const auto reader = Start({"xclip", "-selection", "clipboard", "-out"});
    return reader->WaitForExit() ? reader->Output() : std::string();
}

void Desktop::SetClipboard(const std::string& text)
{
    // With -quiet xclip stays in the foreground, so this Process holds the very owner that serves
    // the text.
    FClipboardOwner = Start({"xclip", "-selection", "clipboard", "-quiet", FFiles.Write("clipboard", text)});
    Await("xclip", [&] { return Clipboard() == text; });
}

} // namespace quorvan::test
