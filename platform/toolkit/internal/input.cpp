#include "platform/toolkit/internal/input.h"

#include "platform/system/text.h"

#include <QKeyEvent>

#include <algorithm>

namespace quorvan {
namespace {

struct TVirtualKey {
    int qtKey;
    TKeyCode code;
};

constexpr TVirtualKey kVirtualKeys[] = {
    {Qt::Key_Backspace, vkBackspace},
    {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkBackTab},
    {Qt::Key_Return, vkReturn},
    {Qt::Key_Enter, vkEnter},
    {Qt::Key_Shift, Shift(vkShift)},
    {Qt::Key_Control, Ctrl(vkCtrl)},
    {Qt::Key_Alt, Alt(vkAlt)},
    {Qt::Key_AltGr, vkAltGr},
    {Qt::Key_Pause, vkPause},
    {Qt::Key_CapsLock, vkCapsLock},
    {Qt::Key_Escape, vkEsc},
    {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, vkPageUp},
    {Qt::Key_PageDown, vkPageDown},
    {Qt::Key_End, vkEnd},
    {Qt::Key_Home, vkHome},
    {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},
    {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown},
    {Qt::Key_Print, vkPrintScreen},
    {Qt::Key_Insert, vkIns},
    {Qt::Key_Delete, vkDel},
    {Qt::Key_ScrollLock, vkScrollLock},
    {Qt::Key_NumLock, vkNumLock},
    {Qt::Key_F1, vkF1},
    {Qt::Key_F2, vkF2},
    {Qt::Key_F3, vkF3},
    {Qt::Key_F4, vkF4},
    {Qt::Key_F5, vkF5},
    {Qt::Key_F6, vkF6},
    {Qt::Key_F7, vkF7},
    {Qt::Key_F8, vkF8},
    {Qt::Key_F9, vkF9},
    {Qt::Key_F10, vkF10},
    {Qt::Key_F11, vkF11},
    {Qt::Key_F12, vkF12},
};

struct TModifier {
    Qt::KeyboardModifier qtModifier;
    TKeyCode keyBit;
    TShiftState shiftBit;
};

constexpr TModifier kModifiers[] = {
    {Qt::ShiftModifier, kcShift, ssShift},
    {Qt::ControlModifier, kcCtrl, ssCtrl},
    {Qt::AltModifier, kcAlt, ssAlt},
};

struct TButtonFlag {
    Qt::MouseButton qtButton;
    TMouseButton button;
    TShiftState shiftBit;
};

constexpr TButtonFlag kButtons[] = {
    {Qt::LeftButton, mbButton1, ssButton1},
    {Qt::RightButton, mbButton2, ssButton2},
    {Qt::MiddleButton, mbButton3, ssButton3},
};

// Qt names a character key by its capital. Ours is the small letter, unless Shift is held.
TKeyCode CharacterKeyOf(int qtKey, bool shifted)
{
    const std::optional<char> character = sys::FromUnicode(qtKey);
    if (!character || qtKey < ' ')
        return 0;
    return CharKey(shifted ? *character : sys::LowerCase850(*character));
}

} // namespace

bool TypesText(const QKeyEvent& event)
{
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control;
}

TKeyCode KeyCodeOf(const QKeyEvent& event)
{
    if (TypesText(event) || event.modifiers() & Qt::MetaModifier)
        return 0;
    // The line feed key, which programs that type a text press for its line ends.
    if (event.text() == u"\n" && !(event.modifiers() & Qt::ControlModifier))
        return vkReturn;
    TKeyCode held = 0;
    for (const TModifier& modifier : kModifiers)
        held |= event.modifiers() & modifier.qtModifier ? modifier.keyBit : 0;

    const auto* known = std::ranges::find(kVirtualKeys, event.key(), &TVirtualKey::qtKey);
    if (known != std::end(kVirtualKeys))
        return held | known->code;
    const TKeyCode character = held & (kcCtrl | kcAlt) ? CharacterKeyOf(event.key(), held & kcShift) : 0;
    return character ? held | character : 0;
}

std::unique_ptr<QKeyEvent> KeyEventFor(TKeyCode key, int repeatCount)
{
    Qt::KeyboardModifiers modifiers;
    for (const TModifier& modifier : kModifiers)
        modifiers.setFlag(modifier.qtModifier, key & modifier.keyBit);

    const auto isKey = [&](const TVirtualKey& known) { return (known.code & kcKeyMask) == (key & kcKeyMask); };
    int qtKey = Qt::Key_unknown;
    if (key & kcChar)
        qtKey = static_cast<int>(sys::ToUnicode(sys::UpperCase850(static_cast<char>(key))));
    else if (const auto* known = std::ranges::find_if(kVirtualKeys, isKey); known != std::end(kVirtualKeys))
        qtKey = known->qtKey;
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, qtKey, modifiers, QString(), false, repeatCount);
}

TShiftState ShiftStateOf(int modifiers, int buttons)
{
    TShiftState shift = 0;
    for (const TModifier& modifier : kModifiers)
        shift |= modifiers & modifier.qtModifier ? modifier.shiftBit : 0;
    for (const TButtonFlag& flag : kButtons)
        shift |= buttons & flag.qtButton ? flag.shiftBit : 0;
    return shift;
}

int ModifiersOf(TShiftState shift)
{
    int modifiers = 0;
    for (const TModifier& modifier : kModifiers)
        modifiers |= shift & modifier.shiftBit ? modifier.qtModifier : Qt::NoModifier;
    return modifiers;
}

int QtButtonOf(TMouseButton button)
{
    return std::ranges::find(kButtons, button, &TButtonFlag::button)->qtButton;
}

std::optional<TMouseButton> MouseButtonOf(int qtButton)
{
    const auto* found = std::ranges::find(kButtons, qtButton, &TButtonFlag::qtButton);
    return found == std::end(kButtons) ? std::nullopt : std::optional(found->button);
}

} // namespace quorvan
