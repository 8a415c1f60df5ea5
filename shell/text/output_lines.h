// Output on its way from a reader to the transcript.
#pragma once

#include "platform/system/full_text.h"
#include "shell/text/output_colours.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

// What ended a piece of output.
enum TLineKind : std::uint8_t {
    lkComplete,       // LF
    lkWordWrapped,    // the wrap column, after a blank
    lkHardCut,        // the wrap column, within a word
    lkCarriageReturn, // the next text overwrites the line
    lkBackspace,      // the next text overwrites the last character
    lkPartial,        // nothing yet
};

constexpr bool EndsLine(TLineKind kind)
{
    return kind <= lkHardCut;
}

// The column that output has reached after a piece of `length` characters behind `column`.
constexpr int ColumnAfter(TLineKind kind, int column, int length)
{
    if (kind == lkPartial)
        return column + length;
    return kind == lkBackspace && column + length > 0 ? column + length - 1 : 0;
}

struct TColourRun {
    std::uint16_t offset = 0; // in the text, from 0
    TOutputColours colours;
};

// The text is free of control sequences, and has the colours of its stream up to the first run. Its stand-ins
// fit it, and a line of code page 850 alone has none.
struct TOutputLine {
    std::string_view text;
    std::span<const TColourRun> runs;
    TLineKind kind = lkComplete;
    bool standardError = false;
    std::span<const sys::StandIn> standIns;
};

// The lines of one stream that wait for the transcript. They share their memory, so a line costs no allocation,
// and a line that came whole in a read may keep its text there.
class TOutputQueue {
public:
    explicit TOutputQueue(bool standardError) : FStandardError(standardError) {}

    std::size_t Size() const { return FEntries.size() - FTaken; }

    // A line is valid until the next Push.
    TOutputLine operator[](std::size_t index) const
    {
        const Entry& entry = FEntries[FTaken + index];
        return {{(entry.lent ? FLent.data() : FText.data()) + entry.text, entry.length},
                {FRuns.data() + entry.runs, entry.runCount},
                entry.kind,
                FStandardError,
                {FStandIns.data() + entry.standIns, entry.standInCount}};
    }

    TOutputLine Pop()
    {
        const TOutputLine line = (*this)[0];
        ++FTaken;
        return line;
    }

    void Push(std::string_view text, std::span<const TColourRun> runs, TLineKind kind,
              std::span<const sys::StandIn> standIns = {})
    {
        if (Size() == 0)
            Recycle();
        FEntries.push_back({static_cast<std::uint32_t>(FText.size()), static_cast<std::uint32_t>(FRuns.size()),
                            static_cast<std::uint32_t>(FStandIns.size()), static_cast<std::uint16_t>(text.size()),
                            static_cast<std::uint16_t>(runs.size()), static_cast<std::uint16_t>(standIns.size()),
                            kind, false});
        FText.append(text);
        if (!runs.empty())
            FRuns.insert(FRuns.end(), runs.begin(), runs.end());
        if (!standIns.empty())
            FStandIns.insert(FStandIns.end(), standIns.begin(), standIns.end());
    }

    // Lines of plain text that lie in `read` may point into it from now on. It must stay as it is until they are
    // taken, and no line may still point into the read before.
    void Lend(std::string_view read) { FLent = read; }
    // A line of the lent read, with neither colours nor stand-ins.
    void PushLent(std::size_t offset, std::size_t length, TLineKind kind)
    {
        if (Size() == 0)
            Recycle();
        FEntries.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(FRuns.size()),
                            static_cast<std::uint32_t>(FStandIns.size()), static_cast<std::uint16_t>(length), 0, 0,
                            kind, true});
    }

private:
    struct Entry {
        std::uint32_t text;
        std::uint32_t runs;
        std::uint32_t standIns;
        std::uint16_t length;
        std::uint16_t runCount;
        std::uint16_t standInCount;
        TLineKind kind;
        bool lent; // the text lies in FLent
    };

    void Recycle()
    {
        FText.clear();
        FRuns.clear();
        FStandIns.clear();
        FEntries.clear();
        FTaken = 0;
    }

    bool FStandardError;
    std::string_view FLent;
    std::string FText;
    std::vector<TColourRun> FRuns;
    std::vector<sys::StandIn> FStandIns;
    std::vector<Entry> FEntries;
    std::size_t FTaken = 0;
};

} // namespace quorvan
