#pragma once

#include "platform/system/terminal.h"

class QKeyEvent;

namespace quorvan {

// As an xterm would send it; Shift+Insert sends the text of the clipboard.
void SendToTerminal(const QKeyEvent& event, sys::Terminal& terminal);

} // namespace quorvan
