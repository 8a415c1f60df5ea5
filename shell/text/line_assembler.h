// Cuts one output stream into lines for the transcript. How the stream is split into reads makes no difference.
#pragma once

#include "shell/text/control_sequences.h"
#include "shell/text/output_lines.h"

#include <utility>

namespace quorvan {

class TLineAssembler {
public:
    explicit TLineAssembler(bool standardError);

    // `column` characters already stand on the transcript's line in front of what has not been handed over.
    // A stand-in goes with its characters into a line, and one that a cut would split stays whole in the next.
    void Feed(std::string_view text, std::span<const sys::StandIn> standIns, int column, int wrapColumn);
    void Feed(const sys::FullText& read, int column, int wrapColumn)
    {
        Feed(read.text, read.standIns, column, wrapColumn);
    }
    void Feed(std::string_view text, int column, int wrapColumn) { Feed(text, {}, column, wrapColumn); }
    // The same for a read that stays as it is until its lines are taken: a plain line that it holds whole keeps
    // its text there.
    void FeedKept(const sys::FullText& read, int column, int wrapColumn);

    TOutputQueue& Lines() { return FLines; }
    // For a queue of the same stream whose lines are all taken, so that new lines go on in the room it has.
    void SwapLines(TOutputQueue& taken) { std::swap(FLines, taken); }

    // The text of a line that has not ended yet.
    bool HasPartialLine() const { return FReceived; }
    std::string_view PartialLine() const { return FText; }
    void EndPartialLine() { HandOver(FText.size(), lkPartial); }

    void ResetColours() { SetColours(FStreamColours); }

private:
    void Take(std::string_view text, std::span<const sys::StandIn> standIns, int column, int wrapColumn);
    std::size_t TakeWholeLines(std::string_view text, std::size_t offset);
    void PushWholeLine(std::string_view text, std::size_t offset, std::size_t length);
    std::size_t TakeText(std::string_view bytes, std::size_t offset);
    void KeepStandIns(std::size_t offset, std::size_t length, std::size_t start);
    void JoinNoWidth(std::string_view real);
    std::size_t TakeSequence(std::string_view bytes);
    void TakeControl(char c);
    void TakeTab();
    void Wrap();
    std::pair<std::size_t, TLineKind> Cut(std::string_view text) const;
    std::size_t HardCut() const;
    void SetColours(TOutputColours colours);
    void HandOver(std::size_t length, TLineKind kind);
    void PassOnStandIns(std::vector<sys::StandIn>::iterator behind, std::size_t length);
    std::size_t Room() const;

    TOutputColours FStreamColours;
    TOutputQueue FLines;
    TControlSequence FSequence;
    std::string FText;
    std::vector<TColourRun> FRuns; // at most one for each offset
    // Those of FText, in order. While a read is taken, the last may reach beyond FText.
    std::vector<sys::StandIn> FStandIns;
    std::span<const sys::StandIn> FReadStandIns; // of the read that is taken
    std::size_t FNextStandIn = 0;
    int FColumn = 0;
    int FWrapColumn = 1;
    bool FReceived = false;
    bool FAfterCarriageReturn = false;
    bool FAfterText = false; // the last byte was a character, not a control
    bool FLending = false;   // FLines may point into the read that is taken
};

} // namespace quorvan
