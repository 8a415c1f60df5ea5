// Key codes, mouse buttons and shift states.
#pragma once

#include <cstdint>

namespace quorvan {

// A key without a character of its own, or a character typed with Ctrl or Alt. 0 is no key.
using TKeyCode = std::uint32_t;

inline constexpr TKeyCode kcVirtual = 0x100; // the low byte is the number of a key
inline constexpr TKeyCode kcCtrl = 0x200;
inline constexpr TKeyCode kcShift = 0x400;
inline constexpr TKeyCode kcAlt = 0x800;
inline constexpr TKeyCode kcChar = 0x1000; // the low byte is a character
inline constexpr TKeyCode kcKeyMask = 0xFF;

// These are whole key codes: `kcCtrl | vkUp` is Ctrl+Up.
inline constexpr TKeyCode vkBackspace = kcVirtual | 0x05;
inline constexpr TKeyCode vkTab = kcVirtual | 0x06;
inline constexpr TKeyCode vkBackTab = kcVirtual | 0x07; // Shift+Tab is Shift(vkBackTab)
inline constexpr TKeyCode vkReturn = kcVirtual | 0x08;
inline constexpr TKeyCode vkShift = kcVirtual | 0x09; // alone it is Shift(vkShift)
inline constexpr TKeyCode vkCtrl = kcVirtual | 0x0A;  // alone it is Ctrl(vkCtrl)
inline constexpr TKeyCode vkAlt = kcVirtual | 0x0B;   // alone it is Alt(vkAlt)
inline constexpr TKeyCode vkAltGr = kcVirtual | 0x0C;
inline constexpr TKeyCode vkPause = kcVirtual | 0x0D;
inline constexpr TKeyCode vkCapsLock = kcVirtual | 0x0E;
inline constexpr TKeyCode vkEsc = kcVirtual | 0x0F;
inline constexpr TKeyCode vkSpace = kcVirtual | 0x10; // only with Ctrl or Alt; otherwise a character
inline constexpr TKeyCode vkPageUp = kcVirtual | 0x11;
inline constexpr TKeyCode vkPageDown = kcVirtual | 0x12;
inline constexpr TKeyCode vkEnd = kcVirtual | 0x13;
inline constexpr TKeyCode vkHome = kcVirtual | 0x14;
inline constexpr TKeyCode vkLeft = kcVirtual | 0x15;
inline constexpr TKeyCode vkUp = kcVirtual | 0x16;
inline constexpr TKeyCode vkRight = kcVirtual | 0x17;
inline constexpr TKeyCode vkDown = kcVirtual | 0x18;
inline constexpr TKeyCode vkPrintScreen = kcVirtual | 0x19;
inline constexpr TKeyCode vkIns = kcVirtual | 0x1A;
inline constexpr TKeyCode vkDel = kcVirtual | 0x1B;
inline constexpr TKeyCode vkScrollLock = kcVirtual | 0x1C;
inline constexpr TKeyCode vkNumLock = kcVirtual | 0x1D;
inline constexpr TKeyCode vkEnter = kcVirtual | 0x1E; // on the numeric keypad
inline constexpr TKeyCode vkF1 = kcVirtual | 0x20;
inline constexpr TKeyCode vkF2 = kcVirtual | 0x21;
inline constexpr TKeyCode vkF3 = kcVirtual | 0x22;
inline constexpr TKeyCode vkF4 = kcVirtual | 0x23;
inline constexpr TKeyCode vkF5 = kcVirtual | 0x24;
inline constexpr TKeyCode vkF6 = kcVirtual | 0x25;
inline constexpr TKeyCode vkF7 = kcVirtual | 0x26;
inline constexpr TKeyCode vkF8 = kcVirtual | 0x27;
inline constexpr TKeyCode vkF9 = kcVirtual | 0x28;
inline constexpr TKeyCode vkF10 = kcVirtual | 0x29;
inline constexpr TKeyCode vkF11 = kcVirtual | 0x2A;
inline constexpr TKeyCode vkF12 = kcVirtual | 0x2B;

constexpr TKeyCode Shift(TKeyCode key)
{
    return kcShift | key;
}
constexpr TKeyCode Ctrl(TKeyCode key)
{
    return kcCtrl | key;
}
constexpr TKeyCode Alt(TKeyCode key)
{
    return kcAlt | key;
}

// Ctrl+K is Ctrl('k'), and Ctrl+Shift+K is Shift(Ctrl('K')).
constexpr TKeyCode CharKey(char character)
{
    return kcChar | static_cast<unsigned char>(character);
}
constexpr TKeyCode Ctrl(char character)
{
    return Ctrl(CharKey(character));
}
constexpr TKeyCode Alt(char character)
{
    return Alt(CharKey(character));
}

constexpr bool IsEnterKey(TKeyCode key)
{
    return key == vkReturn || key == vkEnter;
}

// Button 1 is the primary button, button 2 the secondary one, button 3 the middle one.
enum TMouseButton { mbButton2 = 0, mbButton1 = 1, mbButton3 = 2 };

using TShiftState = std::uint32_t;

inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssButton2 = 0x08;
inline constexpr TShiftState ssButton1 = 0x10;
inline constexpr TShiftState ssButton3 = 0x20;
inline constexpr TShiftState ssDouble = 0x40;

} // namespace quorvan
