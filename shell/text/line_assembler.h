// Cuts one output stream into lines for the transcript. How the stream is split into reads makes no difference.
#pragma once

#include "shell/text/control_sequences.h"
#include "shell/text/output_lines.h"

namespace quorvan {

class TLineAssembler {
public:
    explicit TLineAssembler(bool standardError);

    // `column` characters already stand on the transcript's line in front of what has not been handed over.
    void Feed(std::string_view bytes, int column, int wrapColumn);

    TOutputQueue& Lines() { return FLines; }

    // The text of a line that has not ended yet.
    bool HasPartialLine() const { return FReceived; }
    std::string_view PartialLine() const { return FText; }
    void EndPartialLine() { HandOver(FText.size(), lkPartial); }

    void ResetColours() { SetColours(FStreamColours); }

private:
    std::size_t TakeText(std::string_view bytes);
    std::size_t TakeSequence(std::string_view bytes);
    void TakeControl(char c);
    void TakeTab();
    void Wrap();
    void SetColours(TOutputColours colours);
    void HandOver(std::size_t length, TLineKind kind);
    std::size_t Room() const;

    TOutputColours FStreamColours;
    TOutputQueue FLines;
    TControlSequence FSequence;
    std::string FText;
    std::vector<TColourRun> FRuns; // at most one for each offset
    int FColumn = 0;
    int FWrapColumn = 1;
    bool FReceived = false;
    bool FAfterCarriageReturn = false;
};

} // namespace quorvan
