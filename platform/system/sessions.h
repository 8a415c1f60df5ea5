// Sessions: a program and all that it starts, with a text screen of their own. Any thread may make any call.
#pragma once

#include "platform/system/processes.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <thread>

namespace quorvan::sys {

class Terminal;

// Never 0, and never used twice.
using SessionId = std::uint32_t;

struct StartedSession {
    ReturnCode code = ReturnCode::Ok;
    SessionId session = 0;
    ProcessId process = 0;
};

// The session ends with its program, and at the latest with this process. No process of it is left then.
StartedSession StartSession(std::string_view program, std::string_view parameters);

// Returns at once. The processes get a moment to clean up and are then killed.
ReturnCode StopSession(SessionId session);

// Ok while the session runs.
ReturnCode QuerySession(SessionId session);

// False when it still runs after `limit`.
bool WaitForSessionEnd(SessionId session, std::chrono::milliseconds limit);

// Requested when the session has ended, so a std::stop_callback can wake whoever waits for something from it.
std::stop_token SessionEndToken(SessionId session);

// Null when the session has ended.
std::shared_ptr<Terminal> SessionTerminal(SessionId session);

// The first object of a session's program. It shields the program from the keys of the text screen, and ends the
// session's other processes when the program ends or the starter dies, however that happens.
class SessionKeeper {
public:
    SessionKeeper();
    ~SessionKeeper();
    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

private:
    std::jthread FHangUpWatch;
};

} // namespace quorvan::sys
