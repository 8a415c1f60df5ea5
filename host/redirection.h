#pragma once

#include "host/log.h"
#include "platform/system/named_pipe.h"

#include <array>

namespace quorvan::host {

// Puts the session's three pipes on the standard handles, where they stay until the process ends: quorvan must
// hear of the session's end before it sees the end of the pipes.
class Redirection {
public:
    Redirection(std::string_view instanceString, const Log& log);

    // Lets the saved copies of the former standard handles refer to the pipes too.
    void OverwriteSavedHandles();
    void ClosePipeHandles();

private:
    struct Stream {
        sys::FileHandle standard;
        std::string_view standardName; // for the log, as is the label
        std::string_view label;
        std::string pipeName;
        sys::FileHandle pipe = sys::kNoHandle;
        sys::FileHandle saved = sys::kNoHandle;
    };

    void OpenPipe(Stream& stream);
    void Redirect(Stream& stream);

    const Log& FLog;
    std::array<Stream, 3> FStreams;
};

} // namespace quorvan::host
