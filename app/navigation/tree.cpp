/*
 * Turns the linked list of past commands into a tree of groups and commands, to which ErrorTree
 * adds a third level of error lines. By time, the list is walked as it stands; the other two views
 * first pass it through SortedEntries. ChildrenOf then opens a new group when the text differs
 * from the last group's, so the grouping depends on the order of the entries. The nodes own copies
 * of their texts and keep no pointer into the history.
 */
#include "app/navigation/tree.h"

#include "editor/WrapEd.h"
#include "features/name_table.h"
#include "platform/system/text.h"
#include "shell/text/command_history.h"

namespace quorvan {
namespace {

using Nodes = std::vector<TOutlineNode>;

constexpr std::size_t kMaxNodeText = 150;

TOutlineNode DirectoryNode(const std::string& directory, int paragraph)
{
    return {"[" + directory + "]", paragraph, directory};
}

// The children of the last group when it is like `group`, else those of `group` as a new one.
Nodes& ChildrenOf(Nodes& groups, TOutlineNode group)
{
    // Looks at the last group alone, so working in A, then B, then A again gives three groups by
    // time. A group that is joined keeps the paragraph of its first entry.
    if (groups.empty() || groups.back().text != group.text)
        groups.push_back(std::move(group));
    return groups.back().children;
}

bool PassesFilter(const THistoryEntry& entry, std::string_view filter)
{
    return MatchFilter(entry.Command, filter) || MatchFilter(*entry.Directory, filter);
}

TOutlineNode& AddByTime(Nodes& groups, const THistoryEntry& entry)
{
    const std::string& command = entry.Command;
    // A command of 200 characters shows its first 150 and three dots; the node's value keeps it
    // whole.
    const std::string text = command.size() > kMaxNodeText ? command.substr(0, kMaxNodeText) + "..." : command;
    Nodes& commands = ChildrenOf(groups, DirectoryNode(*entry.Directory, entry.Paragraph));
    return commands.emplace_back(TOutlineNode{text, entry.Paragraph, command});
}

Nodes TreeByTime(const THistoryEntry* first, std::string_view filter)
{
    Nodes groups;
    for (const THistoryEntry* entry = first; entry; entry = entry->Next) {
        if (PassesFilter(*entry, filter))
            AddByTime(groups, *entry);
    }
    return groups;
}

bool IsDriveChange(std::string_view command)
{
    return command.size() == 2 && command[1] == ':';
}

std::vector<const THistoryEntry*> SortedEntries(const THistoryEntry* first, TNavigationView view,
                                                std::string_view filter)
{
    std::vector<const THistoryEntry*> entries;
    TNameTable table;
    for (const THistoryEntry* entry = first; entry; entry = entry->Next) {
        const std::string name = view == nvByDirectory ? *entry->Directory + "]" + entry->Command : entry->Command;
        if (MatchFilter(name, filter) && !IsDriveChange(name)) {
            // The table holds names, not entries, so Data carries the index that the entry gets in
            // the next line. The loop below uses it to find the entry again.
            table.AddName(name).Data = static_cast<int>(entries.size());
            entries.push_back(entry);
        }
    }

    std::vector<const THistoryEntry*> sorted;
    for (const TNameTable::List& list : table.Lists()) {
        for (const IndexNode& node : list)
            sorted.push_back(entries[node.Data]);
    }
    return sorted;
}

// Only the first child of a group may be empty.
void AddSorted(Nodes& groups, TOutlineNode group, TOutlineNode child)
{
    Nodes& children = ChildrenOf(groups, std::move(group));
    // When "dir" comes twice without arguments and once with "/w", its group gets one empty child
    // and "/w".
    if (children.empty() || !child.text.empty())
        children.push_back(std::move(child));
}

void AddByDirectory(Nodes& groups, const THistoryEntry& entry)
{
    AddSorted(groups, DirectoryNode(*entry.Directory, 0), {entry.Command, entry.Paragraph, entry.Command});
}

void AddByCommand(Nodes& groups, const THistoryEntry& entry)
{
    const std::string name = entry.Command.substr(0, entry.Command.find(' '));
    // "dir /w" splits into "dir" and "/w". For a bare "dir" the start would be 4, past the end,
    // where substr throws; the limit of 3 gives an empty text.
    const std::string arguments = entry.Command.substr(std::min(name.size() + 1, entry.Command.size()));
    AddSorted(groups, {name, 0, name}, {arguments, entry.Paragraph, name + " " + arguments});
}

} // namespace

bool MatchFilter(std::string_view name, std::string_view filter)
{
    // An empty filter becomes "**" and lets everything through.
    return sys::MatchesPattern("*" + std::string(filter) + "*", name, sys::LetterCase::Counts);
}

Nodes CommandTree(const THistoryEntry* first, TNavigationView view, std::string_view filter)
{
    if (view == nvByTime)
        return TreeByTime(first, filter);

    Nodes groups;
    const auto add = view == nvByDirectory ? AddByDirectory : AddByCommand;
    for (const THistoryEntry* entry : SortedEntries(first, view, filter))
        add(groups, *entry);
    return groups;
}

Nodes ErrorTree(const THistoryEntry* first, const TWrapEditor& editor, std::string_view filter)
{
    Nodes groups;
    for (const THistoryEntry* entry = first; entry; entry = entry->Next) {
        if (!entry->HasStderr || !PassesFilter(*entry, filter))
            continue;
        // The reference points into groups and is used up before the next command can move the
        // nodes.
        Nodes& errors = AddByTime(groups, *entry).children;
        for (const TLine* line : entry->StderrLines()) {
            const std::string text = TEditor::GetLineTextOf(line);
            errors.push_back({text.substr(0, kMaxNodeText), editor.ParagraphNumber(editor.LineIndex(line)), text});
        }
    }
    return groups;
}

} // namespace quorvan
