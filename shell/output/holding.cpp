// Output is held when the transcripts of the process have taken their share of the machine's memory. The readers
// then stop reading, and the programs that write wait in their pipes, until the user ends the command or empties
// the transcript.
#include "shell/Piped.h"
#include "shell/output/reader_thread.h"

#include "platform/system/large_pages.h"
#include "platform/toolkit/widgets.h"

#include <chrono>
#include <condition_variable>

namespace quorvan {
namespace {

constexpr std::size_t kShareOfMemory = 4;
// Below the bound, for what the pipes still hold when a command is broken off, so that its prompt can come.
constexpr std::size_t kLeastReserve = std::size_t{8} << 20;
constexpr std::size_t kReserveShare = 32;
constexpr int kNoticePadding = 8;
constexpr TColor kNoticeColor = 0xFFE080;
constexpr auto kLookForRoom = std::chrono::milliseconds(250);

std::atomic<std::size_t> gLimit = 0;

// Any document that frees memory may let the readers of another go on.
struct TRoom {
    std::mutex mutex;
    std::condition_variable_any changed;
};

TRoom& Room()
{
    static TRoom room;
    return room;
}

} // namespace

std::size_t TPipeEditor::OutputMemoryLimit()
{
    static const std::size_t share = sys::PhysicalMemory() / kShareOfMemory;
    const std::size_t limit = gLimit.load(std::memory_order_relaxed);
    return limit > 0 ? limit : share;
}

void TPipeEditor::SetOutputMemoryLimit(std::size_t bytes)
{
    gLimit = bytes;
    NotifyOutputRoom();
}

void TPipeEditor::NotifyOutputRoom()
{
    {
        const std::scoped_lock lock(Room().mutex);
    }
    Room().changed.notify_all();
}

// After a break, the readers may fill the reserve.
bool TPipeEditor::OutputHasRoom(std::size_t beyond) const
{
    const std::size_t limit = OutputMemoryLimit();
    const std::size_t reserve = std::min(std::max(limit / kReserveShare, kLeastReserve), limit / 2);
    return TDocumentHeap::HeldBytes() + beyond < (FPipe->BrakeLifted ? limit : limit - reserve);
}

// On the reader's thread. False when the reader is to end.
bool TPipeEditor::WaitForOutputRoom(tStdinThread& reader)
{
    if (OutputHasRoom())
        return true;
    reader.Held = true;
    reader.Synchronize([this] { UpdateHeldNotice(); });
    {
        std::unique_lock lock(Room().mutex);
        // The bin and a break say when they make room; memory that goes otherwise, with another document or
        // a deleted block, is seen at the next look.
        const auto hasRoom = [this] { return OutputHasRoom(); };
        for (const std::stop_token stop = reader.StopToken(); !stop.stop_requested();) {
            if (Room().changed.wait_for(lock, stop, kLookForRoom, hasRoom))
                break;
        }
    }
    reader.Held = false;
    return reader.Synchronize([this] { UpdateHeldNotice(); });
}

bool TPipeEditor::OutputHeld() const
{
    return (FPipe->StdoutReader && FPipe->StdoutReader->Held) ||
           (FPipe->StderrReader && FPipe->StderrReader->Held);
}

void TPipeEditor::UpdateHeldNotice()
{
    const bool held = OutputHeld();
    for (TEditor* view : Views())
        static_cast<TPipeEditor*>(view)->ShowHeldNotice(held);
}

// The notice takes rows of its own at the bottom, as a panel does, so that the command line stays in sight.
void TPipeEditor::ShowHeldNotice(bool show)
{
    if (!FHeldNotice && !show)
        return;
    if (!FHeldNotice) {
        FHeldNotice = Create<TLabel>(Parent());
        FHeldNotice->Hide();
        FHeldNotice->SetAlign(alBottom);
        Parent()->InsertControl(FHeldNotice);
        FHeldNotice->SetAlignment(taCenter);
        FHeldNotice->SetWordWrap(true);
        FHeldNotice->SetBordered(true);
        FHeldNotice->SetColor(kNoticeColor);
        FHeldNotice->SetTextColor(clBlack);
    }
    FHeldNotice->SetCaption(Choose(
        "Die Ausgabe ist angehalten: Die Protokolle haben den Speicher belegt, der ihnen zusteht. "
        "Strg+C beendet das Kommando. Der Papierkorb oben rechts leert das Protokoll, danach geht die Ausgabe "
        "weiter. Wer das Protokoll behalten will, sichert es vorher.",
        "Output is held: the transcripts have taken all the memory that is set aside for them. "
        "Ctrl+C ends the command. The bin at the top right empties the transcript, and then the output goes "
        "on. To keep the transcript, save it first."));
    if (show == FHeldNotice->Visible())
        return;
    const auto lock = LockUpdate();
    const bool inputShown = RowOfLine(GetLastLine()) > 0;
    TLine* const cursorLine = CursorLine();
    if (show)
        PlaceHeldNotice();
    FHeldNotice->SetVisible(show);
    if (!WindowExists())
        return;
    SetCursorLine(cursorLine);
    if (inputShown && RowOfLine(GetLastLine()) <= 0)
        SetTopLine(GetLine(std::max(GetLineCount() - VisibleRows() + 1, 1)));
}

void TPipeEditor::PlaceHeldNotice()
{
    if (!FHeldNotice)
        return;
    const TFont& font = FHeldNotice->Font();
    const int width = std::max(Parent()->Width() - kNoticePadding, 1);
    // Words do not fill their lines to the edge.
    const int lines = font.TextWidth(FHeldNotice->Caption()) / width + 2;
    const int height = std::min(lines * font.Height() + kNoticePadding, Parent()->Height() / 2);
    if (height != FHeldNotice->Height())
        FHeldNotice->SetHeight(height);
}

} // namespace quorvan
