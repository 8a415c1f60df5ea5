// A screen that follows the control sequences of an xterm. For one thread at a time.
#pragma once

#include "platform/system/session/output_filter.h"
#include "platform/system/session/published_screen.h"
#include "platform/system/terminal.h"

#include <memory>

struct VTerm;
struct VTermScreen;

namespace quorvan::sys {

class Emulator {
public:
    // The value of TERM that describes it.
    static constexpr char kTerminalType[] = "xterm-256color";

    // `toProgram` gets the bytes of keys, and the answers to what a program asks the terminal.
    explicit Emulator(std::function<void(std::string_view)> toProgram);
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void Interpret(std::string_view output);
    void Press(TerminalKey key, KeyModifiers modifiers);

    ScreenSize Size() const;
    void Resize(ScreenSize size);

    ScreenImage Image() const;
    void Publish(PublishedScreen& published) const;

private:
    std::function<void(std::string_view)> FToProgram;
    std::unique_ptr<VTerm, void (*)(VTerm*)> FTerminal;
    VTermScreen* FScreen;
    OutputFilter FFilter;
    bool FCursorVisible = true;
};

} // namespace quorvan::sys
