#include "editor/text/deleted_text_ring.h"

namespace quorvan {

void TDeletedTextRing::BeginCommand()
{
    FGroupOpen = FGroupOpen && FLastWasDelete;
    FLastWasDelete = false;
}

void TDeletedTextRing::Push(TDeletedText entry)
{
    if (!FGroupOpen)
        FEntries.clear();
    FEntries.push_back(std::move(entry));
    FRingIndex = 0;
    FGroupOpen = FLastWasDelete = true;
}

TDeletedText TDeletedTextRing::PeekNext() const
{
    return FEntries.empty() ? TDeletedText{} : FEntries[FEntries.size() - 1 - FRingIndex];
}

TDeletedText TDeletedTextRing::TakeNext()
{
    FGroupOpen = false;
    return ReadNext();
}

TDeletedText TDeletedTextRing::ReadNext()
{
    TDeletedText entry = PeekNext();
    if (++FRingIndex >= FEntries.size())
        FRingIndex = 0;
    return entry;
}

} // namespace quorvan
