// The routines through which the program reaches dialogs, the clipboard, controls, language and help.
#include "editor/orvforms.h"

#include "platform/toolkit/dialog_controls.h"

namespace quorvan {

std::unique_ptr<tOrvOpenDialog> CreateOpenDialog(TControl* owner)
{
    // The dialog lives as long as the returned pointer, so the caller must keep it while the
    // dialog is in use.
    return std::make_unique<tOrvOpenDialog>(owner);
}

std::unique_ptr<TSaveDialog> CreateSaveDialog(TControl* owner)
{
    return std::make_unique<TSaveDialog>(owner);
}

bool ClipboardOpen()
{
    return Clipboard.Open();
}

bool ClipboardHasFormat()
{
    return Clipboard.HasText();
}

std::optional<sys::FullText> ClipboardGetData()
{
    return Clipboard.FullText();
}

void ClipboardSetText(const sys::FullText& text)
{
    Clipboard.SetText(text);
}

void ClipboardSetPrimary(const sys::FullText& text)
{
    Clipboard.SetPrimaryText(text);
}

// Returns a reference, so callers both read and switch the setting through this one routine.
bool& ClipboardReadsPrimary()
{
    return Clipboard.ReadsPrimary;
}

void SetScrollBarRange(TScrollBar* bar, int min, int max, int pageSize)
{
    // A missing bar is accepted here. SetControlHint and AddMenuItem below make no such test and
    // need valid pointers.
    if (bar)
        bar->SetScrollRange(min, max, pageSize);
}

void SetControlHint(TControl* control, std::string_view hint)
{
    control->SetHint(hint);
}

TMenuItem* AddMenuItem(TMenuItem* parent, std::string_view caption, tEditorControl* editor)
{
    TMenuItem* item = parent->Add(caption);
    // The handler holds the bare editor pointer, so the item must not be clicked after the editor
    // is gone.
    item->OnClick = std::bind_front(&tEditorControl::MenuItemClick, editor);
    return item;
}

void SetPageTexts(TTabbedNotebook* notebook, int index, std::string_view text, std::string_view hint)
{
    // An empty text or hint leaves the page's present one as it is, so a caller can change one
    // without the other. It follows that this routine cannot clear either.
    if (!text.empty())
        notebook->SetTabText(index, text);
    if (!hint.empty())
        notebook->SetPageHint(index, hint);
}

void SetLedColor(TLed* led, TColor color)
{
    constexpr std::pair<TColor, TLedColor> kLights[] = {
        {clRed, lcRed}, {clGreen, lcGreen}, {clYellow, lcYellow}, {clBlue, lcBlue}};
    // A colour outside the table leaves the lamp's colour as it was, but the lamp is lit in any
    // case.
    for (const auto& [lightColor, light] : kLights) {
        if (lightColor == color)
            led->SetLedColor(light);
    }
    led->SetLedCondition(true);
}

void StartTimer(TTimer* timer)
{
    // Calling this again while the timer runs does not start it a second time.
    if (!timer->Running())
        timer->Start();
}

TPoint PointerPosition()
{
    return MousePosition();
}

int ScrollBarWidth()
{
    return SystemScrollBarWidth();
}

void SetLanguage(int language)
{
    SetApplicationLanguage(language);
}

int GetLanguage()
{
    return ApplicationLanguage();
}

// Only the context number selects the topic; the name is ignored. Application must already exist,
// here and in the two routines below.
bool ShowHelpTopic(int context, std::string_view /*name*/)
{
    return Application->Help(context);
}

void ShowHelpContents()
{
    Application->HelpContents();
}

void ShowHelpIndex()
{
    Application->HelpIndex();
}

} // namespace quorvan
