// The texts of the last run of deletions, which Ctrl+U hands back one after the other.
#pragma once

#include "platform/system/full_text.h"

#include <string>
#include <vector>

namespace quorvan {

struct TDeletedText {
    sys::FullText text;
    bool wholeLine = false;
    bool endsParagraph = false;
};

class TDeletedTextRing {
public:
    // Called before each command. A group stays open only from one deletion to the next.
    void BeginCommand();

    // Joins the open group, or replaces the closed one.
    void Push(TDeletedText entry);

    // The newest entry first, then the older ones, then the newest again. An empty piece when there is none.
    // Taking an entry closes the group, as Ctrl+U does.
    TDeletedText TakeNext();
    // Moves on as taking does, but leaves the group as it is.
    TDeletedText ReadNext();

private:
    TDeletedText PeekNext() const;

    std::vector<TDeletedText> FEntries;
    std::size_t FRingIndex = 0;
    bool FGroupOpen = false;
    bool FLastWasDelete = false;
};

} // namespace quorvan
