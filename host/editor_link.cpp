/*
 * Opens the semaphores and the shared block that the command line names, and reports events
 * through them.
 */
#include "host/editor_link.h"

namespace quorvan::host {

EditorLink::EditorLink(const HelperCommandLine& line, const Log& log)
{
    if (!Succeeded(hevToHelper.Open(line.hevToHelper)))
        log("DosOpenEventSem HEVfromEditor error HEV ", line.hevToHelper);
    if (!Succeeded(hevToEditor.Open(line.hevToEditor)))
        log("DosOpenEventSem HEVtoEditor error HEV ", line.hevToEditor, " LastError");

    sys::SharedMemory memory;
    if (const sys::ReturnCode code = memory.Open(line.sharedBlock); !Succeeded(code))
        log("DosGetSharedMem error ", code, " Pointer value ", line.sharedBlock);
    FBlock = memory.As<THelperSharedBlock>();
    // A private block takes the place of one that could not be had, so Block and Report always
    // have memory behind them, though quorvan sees nothing of it.
    if (!FBlock)
        FBlock = std::make_shared<THelperSharedBlock>();
}

bool EditorLink::Report(std::uint32_t event)
{
    FBlock->InfoFromHelper = event;
    return Succeeded(hevToEditor.Post());
}

} // namespace quorvan::host
