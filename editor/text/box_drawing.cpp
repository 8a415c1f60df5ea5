/*
 * Draws single and double lines by turning box characters into bits, one for each direction and
 * weight, and back again. DrawStroke adds the arm towards the target to the current cell and the
 * opposite arm to the target, so corners, branches and crossings arise from what the cells already
 * hold. One table serves both translations: its rows stand for the vertical arms, its columns for
 * the horizontal ones.
 */
#include "editor/text/box_drawing.h"

#include <algorithm>
#include <array>

namespace quorvan {

namespace {

using enum TDrawDirection;

constexpr TArms Single(TDrawDirection direction)
{
    return static_cast<TArms>(direction);
}

constexpr TArms Double(TDrawDirection direction)
{
    return Single(direction) << 4;
}

constexpr TArms Either(TDrawDirection direction)
{
    return Single(direction) | Double(direction);
}

constexpr int kTableSize = 7;
using TAxis = std::array<TArms, kTableSize>;

// The seven states of one axis, in the order of the rows and columns of kBoxCharacters; the two
// must change together.
constexpr TAxis ArmsAlong(TDrawDirection first, TDrawDirection second)
{
    const TArms bothSingle = Single(first) | Single(second);
    const TArms bothDouble = Double(first) | Double(second);
    return {0, Single(first), Single(second), bothSingle, Double(first), Double(second), bothDouble};
}

constexpr TAxis kColumnArms = ArmsAlong(Right, Left);
constexpr TAxis kRowArms = ArmsAlong(Down, Up);

constexpr unsigned char kBoxCharacters[kTableSize][kTableSize] = {
    {0x20, 0xC4, 0xC4, 0xC4, 0xCD, 0xCD, 0xCD}, //   ─ ─ ─ ═ ═ ═
    {0xB3, 0xDA, 0xBF, 0xC2, 0xD5, 0xB8, 0xD1}, // │ ┌ ┐ ┬ ╒ ╕ ╤
    {0xB3, 0xC0, 0xD9, 0xC1, 0xD4, 0xBE, 0xCF}, // │ └ ┘ ┴ ╘ ╛ ╧
    {0xB3, 0xC3, 0xB4, 0xC5, 0xC6, 0xB5, 0xD8}, // │ ├ ┤ ┼ ╞ ╡ ╪
    {0xBA, 0xD6, 0xB7, 0xD2, 0xC9, 0xBB, 0xCB}, // ║ ╓ ╖ ╥ ╔ ╗ ╦
    {0xBA, 0xD3, 0xBD, 0xD0, 0xC8, 0xBC, 0xCA}, // ║ ╙ ╜ ╨ ╚ ╝ ╩
    {0xBA, 0xC7, 0xB6, 0xD7, 0xCC, 0xB9, 0xCE}, // ║ ╟ ╢ ╫ ╠ ╣ ╬
};

constexpr char kDoubleDownSingleRight = '\xD6';

std::size_t IndexOn(const TAxis& axis, TArms arms)
{
    const auto found = std::ranges::find(axis, arms);
    return found == axis.end() ? 0 : found - axis.begin();
}

TDrawDirection Opposite(TDrawDirection direction)
{
    switch (direction) {
    case Up: return Down;
    case Down: return Up;
    case Left: return Right;
    case Right: break;
    }
    return Left;
}

TArms WithoutLooseSideArms(TArms arms, const TPenSurroundings& cells)
{
    if (!(CharToBits(cells.left) & Either(Right)))
        arms &= ~Either(Left);
    if (!(CharToBits(cells.right) & Either(Left)))
        arms &= ~Either(Right);
    return arms;
}

// An arm that is there in the other weight stays, so that a double line crosses a single one.
TArms WithArm(TArms arms, TDrawDirection direction, bool doubleLine)
{
    if (arms & Either(direction))
        return arms;
    return arms | (doubleLine ? Double(direction) : Single(direction));
}

} // namespace

TArms CharToBits(char ch)
{
    // Runs backwards because a plain line fills several places: 0xC4 is in columns 1 to 3 of row
    // 0, and the first hit must be column 3, which has both arms.
    for (int row = kTableSize - 1; row >= 0; --row) {
        for (int column = kTableSize - 1; column >= 0; --column) {
            if (kBoxCharacters[row][column] == static_cast<unsigned char>(ch))
                return kRowArms[row] | kColumnArms[column];
        }
    }
    return 0;
}

char BitsToChar(TArms bits)
{
    const std::size_t row = IndexOn(kRowArms, bits & (Either(Up) | Either(Down)));
    const std::size_t column = IndexOn(kColumnArms, bits & (Either(Left) | Either(Right)));
    return static_cast<char>(kBoxCharacters[row][column]);
}

TStroke DrawStroke(const TPenSurroundings& cells, TDrawDirection direction, bool doubleLine)
{
    TArms current = CharToBits(cells.current);
    // For example, ╓ with a blank to its right drops from 0x28 to 0x20, and a double stroke up
    // then makes 0x30, a plain ║ instead of ╟.
    if (cells.current == kDoubleDownSingleRight && (direction == Up || direction == Down))
        current = WithoutLooseSideArms(current, cells);

    // From ─ (0x0C) a single stroke down gives 0x0E, which is ┬, while a blank target gets the arm
    // up and shows │.
    return {BitsToChar(WithArm(current, direction, doubleLine)),
            BitsToChar(WithArm(CharToBits(cells.target), Opposite(direction), doubleLine))};
}

} // namespace quorvan
