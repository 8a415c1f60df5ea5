// The thin layer between the program and the toolkit: the classes that an editor window is built from, and the
// small routines that the whole program uses.
#pragma once

#include "platform/toolkit/application.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/language.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/timers.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvan {

class tEditorForm;
class TLed;
class TTabbedNotebook;

// A form hands the messages 7770 to 7779 to its editor.
inline constexpr int kFirstEditorMessage = 7770;
inline constexpr int WM_LANGUAGECHANGED = 7771;
inline constexpr int WM_FINALSHOW = 7772;
inline constexpr int WM_EDITORREQUEST = 7774;
inline constexpr int WM_APPLYSETTINGS = 7776;
inline constexpr int WM_SESSIONEVENT = 7778;
inline constexpr int WM_EDITORNOTIFY = 7779;

class tOrvelControl : public TControl {
public:
    virtual void SETPENCOLOR(TColor color) { Canvas().SetPenColor(color); }
    virtual TColor GETPENCOLOR() const { return Canvas().PenColor(); }

    int FONTWIDTH() const { return Font().Width(); }
    void CANVASFILLRECT(const TRect& rect, TColor color) { Canvas().FillRect(rect, color); }
};

enum TScrollBars { sbkNone, sbkHorizontal, sbkVertical, sbkBoth };

class tOrvelScrollControl : public tOrvelControl {
public:
    void SetScrollBarKind(TScrollBars kind);

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    virtual void ScrollEvent(TScrollBar* /*sender*/, TScrollCode /*code*/, int& /*position*/) {}
    virtual void ButtonStateChanged(bool /*pressed*/) {}

    TScrollBar* RightScrollbar = nullptr;
    TScrollBar* BottomScrollbar = nullptr;

protected:
    void SetupComponent() override;

    TScrollBars FScrollBarKind = sbkNone;

private:
    TScrollBar* CreateScrollBar(TScrollBarKind kind, TAlign align, std::string name);
};

// Made with its form as the owner: Create<TEditor>(form).
class tEditorControl : public tOrvelScrollControl {
public:
    // These are the form's. Without a form they read as nothing and ignore what is set.
    tEditorForm* EditorForm() const { return FForm; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    std::string Caption() const override;
    void SetCaption(std::string_view caption) override;
    bool HasFocus() const; // the control has it, or else its form

    void BringToFront() override;
    void FOCUS() override;
    virtual void Close();
    virtual bool CloseQuery() { return true; }

    virtual void MenuItemFocus(TMenuItem* /*menu*/, TMenuItem* /*item*/) {}
    virtual void MenuEvent(TMenuItem* /*item*/) {}
    void MenuItemClick(TMenuItem* sender) { MenuEvent(sender); }

    // Messages to the form. Those to the editor's own window arrive in HandleMessage.
    virtual void Message7770(TMessage&) {}
    virtual void Message7771(TMessage&) {}
    virtual void Message7772(TMessage&) {}
    virtual void Message7773(TMessage&) {}
    virtual void ForceFocus(TMessage&) {}
    virtual void Message7775(TMessage&) {}
    virtual void Message7776(TMessage&) {}
    virtual void Message7777(TMessage&) {}
    virtual void Message7778(TMessage&) {}
    virtual void Message7779(TMessage&) {}

protected:
    void SetupComponent() override;
    void Destroy() override;

    tEditorForm* FForm = nullptr;
};

// The window of one editor. Any but the main form is freed when it has closed.
class tEditorForm : public TForm {
public:
    void SetupShow() override;
    void Resize() override;
    bool CloseQuery() override;
    void MenuItemFocus(TMenuItem* menu, TMenuItem* item) override;
    void HandleMessage(TMessage& message) override;

    tEditorControl* FEditor = nullptr;

protected:
    void SetupComponent() override;
};

class tOrvOpenDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

    void SetDefaultDir(std::string_view directory);
};

// The log. "-LOG" on the command line switches it on, and any thread may write to it.
extern std::atomic<bool> LogEnabled;
void LogWriteln(std::string_view line);

// Names and directories
struct TPathParts {
    std::string dir; // with its last separator
    std::string name;
    std::string ext; // with its dot

    bool operator==(const TPathParts&) const = default;
};

TPathParts SplitPath(std::string_view path);
std::string RemoveTrailingBackslash(std::string_view path);
std::string ExtractDirectory(std::string_view path);
std::string CurrentDirectory();
std::string ProgramDirectory(); // with a trailing backslash
std::string ExeFileName();
std::string ExeDirectory(); // with a trailing backslash
std::string TempDirectory();

// Dialogs
std::unique_ptr<tOrvOpenDialog> CreateOpenDialog(TControl* owner);
std::unique_ptr<TSaveDialog> CreateSaveDialog(TControl* owner);

// The clipboard, whose one format is text
bool ClipboardOpen();
bool ClipboardHasFormat();
std::optional<sys::FullText> ClipboardGetData();
void ClipboardSetText(const sys::FullText& text);
void ClipboardSetPrimary(const sys::FullText& text);
bool& ClipboardReadsPrimary(); // while true, the calls above read the PRIMARY selection

// Controls
void SetScrollBarRange(TScrollBar* bar, int min, int max, int pageSize);
void SetControlHint(TControl* control, std::string_view hint);
TMenuItem* AddMenuItem(TMenuItem* parent, std::string_view caption, tEditorControl* editor);
void SetPageTexts(TTabbedNotebook* notebook, int index, std::string_view text, std::string_view hint);
void SetLedColor(TLed* led, TColor color);
void StartTimer(TTimer* timer);
TPoint PointerPosition();
int ScrollBarWidth();

// Colours
TColor MixColor(TColor a, TColor b);
TColor BlendColor(TColor first, TColor second, double shareOfSecond);

// Language and help
void SetLanguage(int language);
int GetLanguage();
bool ShowHelpTopic(int context, std::string_view name);
void ShowHelpContents();
void ShowHelpIndex();

} // namespace quorvan
