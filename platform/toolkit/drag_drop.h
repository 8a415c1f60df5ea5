// What travels in a drag: one file, from this program or another.
#pragma once

#include "platform/system/full_text.h"

#include <string>

namespace quorvan {

class TControl;

// What the user asks for: no key is a move, Ctrl a copy, Ctrl+Shift a link. Another program is always told that
// its file was copied, so it never deletes it.
enum TDragOperation { doCopy = 1, doMove = 2, doLink = 3 };

// A file that stands for itself, or one that carries a dragged text.
enum class TDragType { File, Text };

enum class TDragState { Enter, Move, Leave };

// Drags that hold no local file never reach a control.
struct TExternalDragDropObject {
    TControl* sourceWindow = nullptr; // none when it comes from another process
    TDragType type = TDragType::File;
    TDragOperation operation = doMove;
    std::string containerName; // the directory, in drive form
    std::string fileName;
    sys::FullText fullPath; // both together with the real characters of their names; empty when not known
    sys::FullText text;     // of a source: offered beside the file, for programs that take only text
};

} // namespace quorvan
