#pragma once

#include "host/log.h"
#include "host/protocol.h"
#include "platform/system/event_semaphore.h"

namespace quorvan::host {

// The semaphores and the shared block, by which vintrel and quorvan talk. What cannot be opened is logged, and the
// session goes on without it.
class EditorLink {
public:
    EditorLink(const HelperCommandLine& line, const Log& log);

    sys::EventSemaphore hevToHelper;
    sys::EventSemaphore hevToEditor;

    THelperSharedBlock& Block() { return *FBlock; }

    // Writes the event word and posts it.
    bool Report(std::uint32_t event);

private:
    std::shared_ptr<THelperSharedBlock> FBlock;
};

} // namespace quorvan::host
