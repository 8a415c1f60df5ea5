// The same text in other lines: where each character of a run of lines goes when the run is broken anew.
#pragma once

#include "editor/core/document.h"

#include <span>
#include <vector>

namespace quorvan {

// The new lines are the old records in their order, with more added behind them or the last ones removed.
class TRebreak {
public:
    // The lengths are those of the lines from `first` on, before and after.
    TRebreak(const TLineList& lines, const TLine* first, std::span<const int> oldLengths,
             std::span<const int> newLengths);

    // The place of the character that stood at `pos`. A position in another line stays as it is.
    TTextPos Follow(TTextPos pos) const;

    // Each new line's colours and standard-error flag, from the characters that come to it.
    struct Looks {
        std::vector<TOutputAttr> attrs;
        bool isStderr = false;
    };
    std::vector<Looks> NewLooks() const; // ask before the old lines change

private:
    int NewLineAt(int offset) const;

    const TLineList& FLines;
    int FFirstLineNo;
    // Where each line starts in the text of the run, and last where that ends.
    std::vector<int> FOldStarts;
    std::vector<int> FNewStarts;
};

} // namespace quorvan
