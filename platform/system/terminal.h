// The text screen of a session as its starter sees it: what to draw, and where keys go.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

struct ScreenSize {
    int rows = 0;
    int columns = 0;

    bool operator==(const ScreenSize&) const = default;
};

inline constexpr ScreenSize kFirstScreenSize{25, 80};
inline constexpr ScreenSize kSmallestScreenSize{2, 10};
inline constexpr ScreenSize kLargestScreenSize{160, 400}; // its cells can be counted in 16 bits

struct ScreenCell {
    std::u32string text; // a character and its combining marks; empty for a blank
    int width = 1;       // 2 when the character also covers the next cell, whose width is 0
    std::uint32_t foreground = 0;
    std::uint32_t background = 0; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct ScreenImage {
    ScreenSize size;
    std::vector<ScreenCell> cells; // row by row
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = true;

    const ScreenCell& At(int row, int column) const
    {
        return cells[static_cast<std::size_t>(row) * size.columns + column];
    }

    // The cursor's row up to the cursor, in UTF-8, with a blank for each empty cell: what a program has written
    // there as its question.
    std::string LineBeforeCursor() const;
};

// The keys whose bytes depend on the modes that the running program has set.
enum class TerminalKey {
    Enter,
    Tab,
    Backspace,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct KeyModifiers {
    bool shift = false;
    bool alt = false;
    bool control = false;
};

// How the terminal takes what is typed, as the programs on it have set it.
struct TerminalModes {
    bool canonical = true; // a line at a time, edited by the terminal itself
    bool echo = true;
    bool signals = true;     // the interrupt character sends the interrupt signal
    bool crToNewline = true; // Enter's carriage return reaches the program as a line feed
    char interrupt = 0;      // 0 where the program has disabled the character
    char erase = 0;
    char kill = 0;
    char endOfFile = 0;
};

// Any thread may make any call, and none waits for the session's programs.
class Terminal {
public:
    virtual ~Terminal() = default;

    virtual ScreenImage Image() const = 0;
    virtual ScreenSize Size() const = 0;
    virtual void Resize(ScreenSize size) = 0;

    // What the programs on it have set, seen from the side of the screen.
    virtual TerminalModes Modes() const = 0;
    // The device that the programs open, "/dev/pts/N".
    virtual std::string DeviceName() const = 0;
    // Takes the cursor of the screen to the start of a new line unless it is there, unseen by the programs, so
    // that what a command writes begins a line of its own.
    virtual void FreshLine() = 0;

    virtual void SendText(std::string_view utf8) = 0;
    virtual void SendKey(TerminalKey key, KeyModifiers modifiers = {}) = 0;

    // `changed` runs on any thread after a change, and must not call the terminal. Once this call has returned,
    // the previous observer is not called again.
    virtual void Observe(std::function<void()> changed) = 0;

    // The width of the window in which the session's output is shown, for the programs that format for it.
    virtual void SetOutputColumns(int columns) = 0;
};

} // namespace quorvan::sys
