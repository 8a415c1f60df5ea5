// Drags that arrive over a control.
#pragma once

class QEvent;

namespace quorvan {

class TControl;

// Turns one of Qt's four drop events into DragOver or DragDrop.
void DeliverDropEvent(TControl& control, QEvent& event);

} // namespace quorvan
