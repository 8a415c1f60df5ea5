// Names in 27 x 27 short sorted lists, one for each pair of first letters.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

enum TIndexKind { ikInternalCommand = 1, ikPathExecutable = 2 };

struct IndexNode {
    std::string Name;
    std::string SortKey; // the name before its first ".", in capitals; all of a name that begins with one
    TIndexKind Kind = ikInternalCommand;
    int Data = 0; // free for the caller
};

// "A" to "Z", or kOtherLetter for any other character and for a missing one.
struct TIndexLetters {
    char first;
    char second;
};

inline constexpr char kOtherLetter = 'Z' + 1;

TIndexLetters IndexLetters(std::string_view name);

class TNameTable {
public:
    using List = std::vector<IndexNode>;

    static constexpr int kLetters = kOtherLetter - 'A' + 1;

    // It follows the names that have the same key. The reference lasts until the next name is added.
    IndexNode& AddName(std::string_view name, TIndexKind kind = ikInternalCommand);

    // Ordered by the first letter, then by the second.
    const std::array<List, kLetters * kLetters>& Lists() const { return FLists; }
    static int ListNumber(TIndexLetters letters)
    {
        return (letters.first - 'A') * kLetters + letters.second - 'A';
    }

private:
    std::array<List, kLetters * kLetters> FLists;
};

} // namespace quorvan
