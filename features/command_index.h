// The names of the built-in commands and of the programs along PATH, for the whole process.
#pragma once

#include "features/name_table.h"
#include "platform/system/files.h"

#include <memory>

namespace quorvan {

bool IsExecutableEntry(const sys::FileEntry& entry); // of a listing with Detail::All

// Without its program extension: `python3.11` for `python3.11.exe`, and `build.sh` as it is.
std::string_view CommandName(std::string_view name);

// Whether the name of a command fits a pattern with "*" and "?", ignoring case and its program extension.
bool WildcardMatch(std::string_view pattern, std::string_view name);

struct TIndexedCommand {
    std::string name;      // of the file as it is spelled, or of the built-in command
    std::string directory; // as in PATH, without a trailing "\"
};

// Any thread may call it. Searches that have begun keep the index that they began with.
void RebuildCommandIndex();

struct CommandIndex;

class TIndexSearch {
public:
    TIndexSearch();

    bool FindFirstMatch(std::string_view pattern);
    bool FindNextMatch();

    // What was found last. The node's name is the text to show: `git.exe (c:\usr\bin)`.
    const IndexNode& Node() const { return *FCursor; }
    const TIndexedCommand& Command() const;

private:
    std::shared_ptr<const CommandIndex> FIndex;
    std::string FPattern;
    const IndexNode* FCursor = nullptr;

    // What is still to be read
    int FList = 0;
    int FEndList = 0;
    std::size_t FPosition = 0;
};

} // namespace quorvan
