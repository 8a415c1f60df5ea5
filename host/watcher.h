// The thread that serves quorvan's requests while the command processor runs.
#pragma once

#include "host/editor_link.h"
#include "platform/system/processes.h"
#include "platform/system/vio.h"

namespace quorvan::host {

class Watcher {
public:
    Watcher(EditorLink& link, sys::ProcessId processor, const std::optional<std::string>& logPath);

    // Until `stop` is requested, quorvan asks it to end, or waiting keeps failing.
    void Run(const std::stop_token& stop);

private:
    enum class Reading { First = 1, AfterResize, ToCompare }; // as the log numbers them

    void Serve(std::uint32_t word);
    void CheckCursor();
    void CheckScreen();
    void CompareWithSnapshot();
    std::string ReadScreen(std::size_t length, Reading reading) const;
    void Report(std::uint32_t event);

    EditorLink& FLink;
    const sys::ProcessId FProcessor;
    const Log FLog;
    const sys::Vio FScreen;
    std::string FSnapshot; // empty before the first screen check
    sys::VioCursor FLastCursor;
};

} // namespace quorvan::host
