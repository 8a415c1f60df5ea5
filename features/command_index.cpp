#include "features/command_index.h"

#include "platform/system/environment.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <mutex>

namespace quorvan {

struct CommandIndex {
    void Add(std::string_view text, TIndexKind kind, TIndexedCommand command)
    {
        table.AddName(text, kind).Data = static_cast<int>(commands.size());
        commands.push_back(std::move(command));
    }

    TNameTable table;
    std::vector<TIndexedCommand> commands; // by a node's Data
};

namespace {

constexpr std::string_view kInternalCommands[] = {
    "CD",     "CHDIR", "COPY", "DEL",    "ERASE", "DIR",    "MD",   "MKDIR", "MOVE",
    "RD",     "RMDIR", "REN",  "RENAME", "TYPE",  "DETACH", "PATH", "SET",   "START",
    "VERIFY", "VOL",   "CHCP", "CLS",    "DATE",  "TIME",   "VER",  "DPATH", "EXIT",
};

std::mutex PublishedLock;
std::shared_ptr<const CommandIndex> Published = std::make_shared<CommandIndex>();

void AddExecutablesFromEnv(CommandIndex& index, std::string_view variableName)
{
    for (std::string& directory : sys::Split(sys::GetEnvironment(variableName).value_or(""), ';')) {
        if (directory.empty())
            continue;
        if (directory.ends_with('\\'))
            directory.pop_back();
        for (const sys::FileEntry& entry : sys::ListDirectory(directory + "\\*", sys::Detail::All)) {
            if (IsExecutableEntry(entry)) {
                index.Add(sys::LowerCase850(entry.programName + " (" + directory + ")"), ikPathExecutable,
                          {entry.name, directory});
            }
        }
    }
}

struct TListRange {
    int first;
    int count;
};

TListRange ListsToSearch(std::string_view pattern)
{
    constexpr int kRow = TNameTable::kLetters;
    const TIndexLetters letters = IndexLetters(pattern);
    switch (pattern.find_first_of(sys::kWildcards)) {
    case 0: return {0, kRow * kRow};
    case 1: return {TNameTable::ListNumber({letters.first, 'A'}), kRow};
    default: return {TNameTable::ListNumber(letters), pattern.empty() ? 0 : 1};
    }
}

} // namespace

bool IsExecutableEntry(const sys::FileEntry& entry)
{
    if (entry.isDirectory || !sys::HasProgramExtension(entry.programName))
        return false;
    // The command `a.exe` does not start `a.exe.exe`.
    const std::string_view command = CommandName(entry.programName);
    return !sys::EndsWithIgnoringCase(command, std::string_view(entry.programName).substr(command.size()));
}

std::string_view CommandName(std::string_view name)
{
    return sys::HasProgramExtension(name) ? name.substr(0, name.rfind('.')) : name;
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    return sys::MatchesPattern(pattern, CommandName(name));
}

void RebuildCommandIndex()
{
    auto index = std::make_shared<CommandIndex>();
    for (const std::string_view name : kInternalCommands)
        index->Add(name, ikInternalCommand, {std::string(name), {}});
    AddExecutablesFromEnv(*index, "PATH");

    const std::lock_guard lock(PublishedLock);
    Published = std::move(index);
}

TIndexSearch::TIndexSearch()
{
    const std::lock_guard lock(PublishedLock);
    FIndex = Published;
}

bool TIndexSearch::FindFirstMatch(std::string_view pattern)
{
    const TListRange lists = ListsToSearch(pattern);
    FPattern = pattern;
    FList = lists.first;
    FEndList = lists.first + lists.count;
    FPosition = 0;
    return FindNextMatch();
}

bool TIndexSearch::FindNextMatch()
{
    for (; FList < FEndList; ++FList, FPosition = 0) {
        const TNameTable::List& list = FIndex->table.Lists()[FList];
        while (FPosition < list.size()) {
            const IndexNode& node = list[FPosition++];
            if (WildcardMatch(FPattern, FIndex->commands[node.Data].name)) {
                FCursor = &node;
                return true;
            }
        }
    }
    return false;
}

const TIndexedCommand& TIndexSearch::Command() const
{
    return FIndex->commands[FCursor->Data];
}

} // namespace quorvan
