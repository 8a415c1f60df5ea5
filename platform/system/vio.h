// The text screen as a program inside the session sees it.
#pragma once

#include "platform/system/return_code.h"
#include "platform/system/shared_memory.h"

#include <cstdint>
#include <string>

namespace quorvan::sys {

struct VioMode {
    ReturnCode code = ReturnCode::Ok;
    int rows = 0;
    int columns = 0;
    int bufferLength = 0;
    Token bufferAddress = 0;
};

struct VioCursor {
    ReturnCode code = ReturnCode::Ok;
    int row = 0;
    int column = 0;
};

// The screen of this process's session. Outside a session the calls answer NoScreen.
class Vio {
public:
    Vio();

    VioMode GetMode() const;
    VioCursor GetCurPos() const;
    // At most `count` characters, row by row from the top left.
    std::string ReadCharStr(std::size_t count) const;
    // The width of the window in which the session's output is shown; 0 when nobody tells it.
    int OutputColumns() const;

private:
    SharedMemory FScreen;
};

// Blanks every cell of the console. The cursor stays where it is.
void ClearScreen();

// Has the screen interrupt its foreground job as Ctrl+C does, which also reaches another user's programs.
void InterruptForegroundJob();

} // namespace quorvan::sys
