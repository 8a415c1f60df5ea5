/*
 * Keeps the sent commands as a chain of entries, steps a cursor through them, and ties each to the
 * standard-error lines it caused. Add appends an entry and resets the cursor; LinkStderrLine then
 * extends the newest entry. Whoever removes or rewraps text has to report it through UnlinkLine,
 * MoveLinks or ForgetPlaces, as the entries hold bare line pointers.
 */
#include "shell/text/command_history.h"

#include <utility>

namespace quorvan {

std::vector<TLine*> THistoryEntry::StderrLines() const
{
    std::vector<TLine*> lines;
    for (TLine* line = FirstStderr; line; line = line == LastStderr ? nullptr : line->Next()) {
        if (line->Flags & lfStderr)
            lines.push_back(line);
    }
    return lines;
}

void TCommandHistory::Add(const sys::FullText& command, std::string_view directory, int paragraph)
{
    THistoryEntry* previous = FEntries.empty() ? nullptr : &FEntries.back();
    // Appending to a deque leaves its elements in place, so `previous`, the chain and the views in
    // FLatest stay valid.
    THistoryEntry& entry = FEntries.emplace_back();
    entry.Command = command.text;
    entry.StandIns = command.standIns;
    if (!command.IsPlain())
        entry.RealCommand = sys::ToUtf8(command);
    entry.Paragraph = paragraph;
    entry.Directory = previous && *previous->Directory == directory ? previous->Directory
                                                                    : std::make_shared<std::string>(directory);
    entry.Prev = previous;
    if (previous)
        previous->Next = &entry;
    const std::string_view same = entry.RealCommand.empty() ? entry.Command : entry.RealCommand;
    // The map keeps its first key, a view into the oldest entry with this text, so the texts of
    // old entries must not change either.
    if (THistoryEntry* older = std::exchange(FLatest[same], &entry))
        older->Latest = false;
    FHistoryCursor = nullptr;
}

const THistoryEntry* TCommandHistory::Browse(Direction direction)
{
    if (FEntries.empty())
        return nullptr;
    const THistoryEntry* shown = FHistoryCursor;
    // The newest entry has Latest set, so skipping ends even when browsing wraps around. Running
    // off an end clears the cursor, and the next call starts at the newest entry.
    do
        FHistoryCursor = Step(direction);
    while (FHistoryCursor && RemoveSimilarCommands && !FHistoryCursor->Latest);
    return FHistoryCursor == shown ? nullptr : FHistoryCursor;
}

const THistoryEntry* TCommandHistory::Step(Direction direction) const
{
    if (!FHistoryCursor)
        return &FEntries.back();
    const bool older = direction == Direction::Older;
    const THistoryEntry* neighbour = older ? FHistoryCursor->Prev : FHistoryCursor->Next;
    if (neighbour || !EndlessBrowsing)
        return neighbour;
    return older ? &FEntries.back() : &FEntries.front();
}

void TCommandHistory::LinkStderrLine(TLine* line)
{
    if (FEntries.empty())
        return;
    THistoryEntry& entry = FEntries.back();
    entry.HasStderr = true;
    entry.LastStderr = line;
    if (!entry.FirstStderr) {
        entry.FirstStderr = entry.LastStderr;
        FLinked.push_back(&entry);
    }
}

void TCommandHistory::UnlinkLine(const TLine* leaving)
{
    for (THistoryEntry* entry : FLinked) {
        const bool first = entry->FirstStderr == leaving;
        const bool last = entry->LastStderr == leaving;
        // The neighbours are read here, so the line must still be in its chain.
        if (first)
            entry->FirstStderr = last ? nullptr : leaving->Next();
        if (last)
            entry->LastStderr = first ? nullptr : leaving->Prev();
    }
    std::erase_if(FLinked, [](const THistoryEntry* entry) { return !entry->FirstStderr; });
}

void TCommandHistory::MoveLinks(const std::function<TTextPos(TTextPos)>& follow)
{
    for (THistoryEntry* entry : FLinked) {
        // Column 1 and the greatest column make the links follow the first and last piece of a
        // line that gets split.
        entry->FirstStderr = follow({entry->FirstStderr, 1}).Line;
        entry->LastStderr = follow({entry->LastStderr, kMaxLineLength}).Line;
    }
}

void TCommandHistory::ForgetPlaces()
{
    for (THistoryEntry& entry : FEntries) {
        entry.Paragraph = 1;
        entry.FirstStderr = entry.LastStderr = nullptr;
    }
    FLinked.clear();
}

} // namespace quorvan
