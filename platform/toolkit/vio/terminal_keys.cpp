/*
 * Turns a Qt key event into input for a terminal. Named keys go out as a TerminalKey with their
 * modifiers; the rest goes out as text, into which TextOf has worked Control and Alt.
 */
#include "platform/toolkit/vio/terminal_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace quorvan {
namespace {

using sys::TerminalKey;

// Qt reports Shift+Tab as Key_Backtab; it becomes Tab here, and Shift travels in the modifiers.
constexpr std::pair<Qt::Key, TerminalKey> kNamedKeys[] = {
    {Qt::Key_Return, TerminalKey::Enter},
    {Qt::Key_Enter, TerminalKey::Enter},
    {Qt::Key_Tab, TerminalKey::Tab},
    {Qt::Key_Backtab, TerminalKey::Tab},
    {Qt::Key_Backspace, TerminalKey::Backspace},
    {Qt::Key_Escape, TerminalKey::Escape},
    {Qt::Key_Up, TerminalKey::Up},
    {Qt::Key_Down, TerminalKey::Down},
    {Qt::Key_Left, TerminalKey::Left},
    {Qt::Key_Right, TerminalKey::Right},
    {Qt::Key_Insert, TerminalKey::Insert},
    {Qt::Key_Delete, TerminalKey::Delete},
    {Qt::Key_Home, TerminalKey::Home},
    {Qt::Key_End, TerminalKey::End},
    {Qt::Key_PageUp, TerminalKey::PageUp},
    {Qt::Key_PageDown, TerminalKey::PageDown},
};

std::optional<TerminalKey> NamedKeyOf(int key)
{
    // Relies on F1 to F12 being consecutive in both enumerations: F5 is F1 + 4 in each.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<TerminalKey>(static_cast<int>(TerminalKey::F1) + key - Qt::Key_F1);
    for (const auto& [qtKey, named] : kNamedKeys) {
        if (qtKey == key)
            return named;
    }
    return std::nullopt;
}

std::string TextOf(const QKeyEvent& event, sys::KeyModifiers modifiers)
{
    constexpr int kControlBits = 0x1F;
    const int key = event.key();
    // These keys have the codes 0x40 to 0x5F, whose low five bits are the control code: Ctrl+C is
    // 0x43 & 0x1F = 3. Ctrl+Space gives 0, which survives because the string is built with a
    // length.
    const bool hasControlCode = key == Qt::Key_Space || (key >= Qt::Key_At && key <= Qt::Key_Underscore);
    const std::string text = modifiers.control && hasControlCode
                                 ? std::string(1, static_cast<char>(key & kControlBits))
                                 : event.text().toStdString();
    // Alt is sent as an Escape in front. A key without text, such as Alt alone, must not send a
    // stray Escape.
    return modifiers.alt && !text.empty() ? '\033' + text : text;
}

} // namespace

void SendToTerminal(const QKeyEvent& event, sys::Terminal& terminal)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    const sys::KeyModifiers modifiers{.shift = held.testFlag(Qt::ShiftModifier),
                                      .alt = held.testFlag(Qt::AltModifier),
                                      .control = held.testFlag(Qt::ControlModifier)};
    const std::optional<TerminalKey> named = NamedKeyOf(event.key());
    // Line breaks of the clipboard become carriage returns, as if Enter were typed.
    if (named == TerminalKey::Insert && modifiers.shift)
        terminal.SendText(QGuiApplication::clipboard()->text().replace('\n', '\r').toStdString());
    else if (named)
        terminal.SendKey(*named, modifiers);
    else
        terminal.SendText(TextOf(event, modifiers));
}

} // namespace quorvan
