// A private X server with a window manager, for tests of real windows.
#pragma once

#include "tests/support/scratch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvan::test {

using CommandLine = std::vector<std::string>;

// A child process, which ends with this object or with the test program. Words of the form NAME=value before the
// program's name go into its environment.
class Process {
public:
    explicit Process(const CommandLine& command, const std::filesystem::path& directory = ".");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int Id() const { return FId; }
    std::string Output() const; // so far
    std::string Errors() const;
    [[nodiscard]] bool WaitForOutput(std::string_view text) const;

    bool Running();
    std::optional<int> WaitForExit(); // its exit code, or 128 + the signal; nothing when it goes on running

private:
    ScratchDirectory FStreams;
    int FId = 0;
    std::optional<int> FExitCode;
};

using WindowId = std::string;

// What cannot be brought about in time throws.
class Desktop {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1200;

    Desktop();

    const std::string& Display() const { return FDisplay; }

    std::unique_ptr<Process> Start(CommandLine command, const std::filesystem::path& directory = ".") const;
    std::string Run(const CommandLine& command) const; // to its end; its output, less the last line end
    std::string Xdotool(CommandLine arguments) const;

    // Titles are regular expressions, and only visible windows count.
    std::optional<WindowId> FindWindow(const std::string& title) const;
    WindowId WaitForWindow(const std::string& title) const;
    WindowId Activate(const std::string& title) const; // waits for it, and until it has the focus
    std::string Title(const WindowId& window) const;

    void Keys(const std::string& keys) const; // by their X names: "ctrl+k b Return"
    void Type(std::string text) const;        // a line end is the Return key

    // From the top left of the window. The left button is 1, the right one 3.
    void MoveMouse(const WindowId& window, int x, int y) const;
    void Click(const WindowId& window, int x, int y, int button = 1) const;

    std::string Clipboard() const;
    void SetClipboard(const std::string& text);

private:
    ScratchDirectory FFiles;
    std::string FDisplay;
    std::unique_ptr<Process> FServer;
    std::unique_ptr<Process> FWindowManager;
    std::unique_ptr<Process> FClipboardOwner;
};

} // namespace quorvan::test
