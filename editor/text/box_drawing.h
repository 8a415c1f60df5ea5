// The PC character set's box characters, seen as arms that reach from the middle of a cell to its edges.
#pragma once

#include <cstdint>

namespace quorvan {

using TArms = std::uint8_t;

// The values are the single arms; the double arm of a direction lies four bits higher.
enum class TDrawDirection : TArms { Up = 0x01, Down = 0x02, Left = 0x04, Right = 0x08 };

// No arms for anything but a box character. A plain line has both of its arms.
TArms CharToBits(char ch);
// Two arms in one line that differ in weight have no character and are dropped.
char BitsToChar(TArms bits);

// The characters around the pen, and the one that it moves to.
struct TPenSurroundings {
    char left;
    char current;
    char right;
    char target;
};

struct TStroke {
    char current;
    char target;
};

// What the two cells hold once a line joins them.
TStroke DrawStroke(const TPenSurroundings& cells, TDrawDirection direction, bool doubleLine);

} // namespace quorvan
