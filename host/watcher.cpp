#include "host/watcher.h"

namespace quorvan::host {

namespace {

constexpr int kMostFailedWaits = 3;

} // namespace

Watcher::Watcher(EditorLink& link, sys::ProcessId processor, const std::optional<std::string>& logPath)
    : FLink(link), FProcessor(processor), FLog(logPath)
{
    FLog("vintrel.exe thread log file");
}

void Watcher::Run(const std::stop_token& stop)
{
    for (int failedWaits = 0; failedWaits < kMostFailedWaits;) {
        FLog("DosWaitEventSem");
        const bool posted = Succeeded(FLink.hevToHelper.Wait(stop));
        if (stop.stop_requested())
            return;
        failedWaits = posted ? 0 : failedWaits + 1;
        if (!posted)
            FLog("DosWaitEventSem error");

        // In this order, a request that comes meanwhile leaves the semaphore posted.
        FLog("DosResetEventSem");
        FLink.hevToHelper.Reset();
        const std::optional<std::uint32_t> word = FLink.Block().TakeRequest();
        if (!word)
            continue;

        FLog("Exception Nr ", *word, " received");
        if (*word == smHelperBreak) {
            FLog("Exception == 9 Helper break");
            break;
        }
        Serve(*word);
    }
    FLog("Helper thread exit");
}

void Watcher::Serve(std::uint32_t word)
{
    if (AsksVIOactivity(word)) {
        const std::uint32_t events = word - smAskVIOactivity;
        if (events & ihCursorMoved)
            CheckCursor();
        if (events & (ihScreenContentChanged | ihScreenSizeChanged))
            CheckScreen();
        return;
    }
    if (word == smCls) {
        FLog("VIO 116 CLS received");
        sys::ClearScreen();
    } else if (word == smStdoutBufferProblem) {
        FLog("Exception 201 (stdout buffer problem) received");
    }
    const sys::ReturnCode code = sys::SendSignal(FProcessor, word);
    FLog("DosSendSignalException PID = ", FProcessor, "  rc = ", code, " Exception received ", word);
}

void Watcher::CheckCursor()
{
    const sys::VioCursor cursor = FScreen.GetCurPos();
    FLog("VioGetCurPos ", cursor.row, ";", cursor.column, "; rc = ", cursor.code);
    if (cursor.row != FLastCursor.row || cursor.column != FLastCursor.column) {
        FLog("VIO cursor position has changed!");
        Report(ihCursorMoved);
    }
    FLastCursor = cursor;
}

void Watcher::CheckScreen()
{
    FLog("message 102 received");
    const sys::VioMode mode = FScreen.GetMode();
    FLog("VioGetMode returns rc = ", mode.code, "; buffer length ", mode.bufferLength, " columns ", mode.columns,
         " rows ", mode.rows, " address ", mode.bufferAddress);
    const auto length = static_cast<std::size_t>(mode.rows) * mode.columns;
    if (length == 0) {
        FLog("VIO buffer length is zero!");
        return;
    }
    FLog("save VIO buffer with length ", length);
    if (FSnapshot.empty()) {
        FLog("first saving of screen buffer");
        FSnapshot = ReadScreen(length, Reading::First);
        return;
    }
    FLog("comparing buffer length");
    if (length == FSnapshot.size()) {
        CompareWithSnapshot();
        return;
    }
    FLog("VIO buffer size has changed! (MODE X,Y)\n ");
    Report(ihScreenSizeChanged);
    FSnapshot = ReadScreen(length, Reading::AfterResize);
}

void Watcher::CompareWithSnapshot()
{
    std::string characters = ReadScreen(FSnapshot.size(), Reading::ToCompare);
    if (characters == FSnapshot) {
        FLog("VIO buffer no changes (same size, same content)");
        return;
    }
    FLog("same VIO buffer size, but content has changed!");
    Report(ihScreenContentChanged);
    FSnapshot = std::move(characters);
}

std::string Watcher::ReadScreen(std::size_t length, Reading reading) const
{
    std::string characters = FScreen.ReadCharStr(length);
    FLog("VioReadCharStr ", static_cast<int>(reading), " success read ", characters.size());
    return characters;
}

void Watcher::Report(std::uint32_t event)
{
    const bool posted = FLink.Report(event);
    FLog("DosPostEventSem HevtoEditor ", FLink.hevToEditor.Handle(), " OK = ", posted);
}

} // namespace quorvan::host
