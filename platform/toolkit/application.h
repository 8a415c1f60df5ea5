// The application object, the screen, the clipboard and the beep.
#pragma once

#include "platform/system/full_text.h"
#include "platform/toolkit/components.h"
#include "platform/toolkit/fonts.h"
#include "platform/toolkit/geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvan {

class TForm;

// There is one at a time, as a plain variable. It comes before every control and font, and frees the forms it
// owns. Without a display, its constructor says so on standard error and ends the program.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    TForm* MainForm() const { return FMainForm; }
    const std::vector<TForm*>& Forms() const { return FForms; }

    // Shows the main form, and returns when it has closed.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages(); // those that are waiting; keys and clicks stay queued
    // A message loop runs inside a handler: a modal dialog, a message box, ProcessMessages or a drag. What the
    // handler holds may change under it, so work of one's own had better wait until it has returned.
    bool InNestedLoop() const;
    [[noreturn]] static void Halt(int exitCode); // at once, from any thread

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font); // of the controls that are made from now on

    // One line of quorvan.log in the program directory, which the first line creates. Any thread may call it.
    void LogWriteln(std::string_view line);

    // Panel 0 is the contents. False when the panel cannot be shown.
    bool Help(int context);
    void HelpContents();
    void HelpIndex();

    std::string HelpFile;
    std::string HelpWindowTitle;
    std::string DefaultHelpPage;

private:
    friend class TForm;
    struct TState;

    std::unique_ptr<TState> FState;
    TForm* FMainForm = nullptr;
    std::vector<TForm*> FForms;
    TFont FFont;
    bool FTerminated = false;
};

inline TApplication* Application = nullptr;

int ScreenWidth();
int ScreenHeight();
TPoint MousePosition(); // on the screen
int SystemScrollBarWidth();

// The desktop has one sound for every pitch and length. Any thread may call it.
void Beep(int frequency, int milliseconds);

// The desktop's clipboard, for text with CR LF line ends.
class TClipboard {
public:
    bool Open(); // false when it cannot be reached
    bool HasText() const;
    std::optional<sys::FullText> FullText() const;
    std::optional<std::string> Text() const; // as code page 850 shows it
    void SetText(const sys::FullText& text);
    void SetText(std::string_view text) { SetText(sys::FullText(text)); }

    // The desktop's PRIMARY selection: the text that was marked last, which the middle button pastes. Where the
    // desktop has none, this process keeps it for itself.
    void SetPrimaryText(const sys::FullText& text);
    // While it is set, HasText, FullText and Text read the PRIMARY selection, so that a paste takes that.
    bool ReadsPrimary = false;
};

inline TClipboard Clipboard;

} // namespace quorvan
