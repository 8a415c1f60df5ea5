// Qt's keys and mouse buttons as ours, and back.
#pragma once

#include "platform/toolkit/keys.h"

#include <memory>
#include <optional>

class QKeyEvent;

namespace quorvan {

// 0 for a key that types its text, and for one that means nothing to us.
TKeyCode KeyCodeOf(const QKeyEvent& event);
bool TypesText(const QKeyEvent& event);

// The event that KeyCodeOf reads as `key`.
std::unique_ptr<QKeyEvent> KeyEventFor(TKeyCode key, int repeatCount);

// Qt's keyboard modifiers and mouse buttons, as the integers of their flag sets.
TShiftState ShiftStateOf(int modifiers, int buttons);
int ModifiersOf(TShiftState shift);
int QtButtonOf(TMouseButton button);
std::optional<TMouseButton> MouseButtonOf(int qtButton);

} // namespace quorvan
