// The commands that were sent at a prompt, and browsing through them.
#pragma once

#include "editor/core/document.h"
#include "platform/system/full_text.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvan {

struct THistoryEntry {
    THistoryEntry* Prev = nullptr;
    THistoryEntry* Next = nullptr;
    std::shared_ptr<const std::string> Directory; // never null; neighbours of one directory share it
    int Paragraph = 0;                            // of its prompt
    bool Latest = true;                           // no newer entry has the same text
    bool HasStderr = false;
    std::string Command;
    std::vector<sys::StandIn> StandIns; // of the command's characters beyond the code page
    std::string RealCommand;            // UTF-8 of a command with stand-ins, which tells it from its look-alikes

    sys::FullText FullCommand() const { return {Command, StandIns}; }

    // Only the two ends of its standard-error output are linked, so that a flood of it costs nothing here.
    TLine* FirstStderr = nullptr;
    TLine* LastStderr = nullptr;

    // Those that are still in the text.
    std::vector<TLine*> StderrLines() const;
};

class TCommandHistory {
public:
    enum class Direction { Older, Newer };

    bool RemoveSimilarCommands = false;
    bool EndlessBrowsing = false;

    const THistoryEntry* HistoryFirst() const { return FEntries.empty() ? nullptr : &FEntries.front(); }

    void Add(const sys::FullText& command, std::string_view directory, int paragraph);
    void Add(std::string_view command, std::string_view directory, int paragraph)
    {
        Add(sys::FullText(command), directory, paragraph);
    }
    // The entry to show; null when what is shown stays.
    const THistoryEntry* Browse(Direction direction);

    // The line belongs to the newest command.
    void LinkStderrLine(TLine* line);
    void UnlinkLine(const TLine* leaving);
    void MoveLinks(const std::function<TTextPos(TTextPos)>& follow); // along with text that is wrapped anew
    void ForgetPlaces();                                             // when the whole text goes

private:
    const THistoryEntry* Step(Direction direction) const;

    std::deque<THistoryEntry> FEntries;
    std::unordered_map<std::string_view, THistoryEntry*> FLatest;
    std::vector<THistoryEntry*> FLinked;
    const THistoryEntry* FHistoryCursor = nullptr;
};

} // namespace quorvan
