/*
 * Puts each name into the list for its first two letters, at its place by key: "dir" goes to list
 * 3 * 27 + 8 = 89.
 */
#include "features/name_table.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

char LetterAt(std::string_view name, std::size_t index)
{
    return index < name.size() && sys::IsLetter(name[index]) ? sys::UpperCase(name[index]) : kOtherLetter;
}

} // namespace

TIndexLetters IndexLetters(std::string_view name)
{
    return {LetterAt(name, 0), LetterAt(name, 1)};
}

IndexNode& TNameTable::AddName(std::string_view name, TIndexKind kind)
{
    std::string key = sys::UpperCase(name.starts_with('.') ? name : name.substr(0, name.find('.')));
    List& list = FLists[ListNumber(IndexLetters(name))];
    // The upper bound lies behind equal keys, so names with the same key stay in the order of
    // adding.
    const auto place = std::ranges::upper_bound(list, key, {}, &IndexNode::SortKey);
    return *list.insert(place, {std::string(name), std::move(key), kind});
}

} // namespace quorvan
