/*
 * Draws line, shade and block characters straight into a glyph's ink, up to the edges of the cell,
 * so that neighbouring cells join without gaps. DrawBoxCharacter finds the shape from the
 * character's place in a table, and returns false with the glyph untouched for a character it does
 * not know.
 */
#include "platform/toolkit/internal/glyphs.h"

#include <algorithm>
#include <string_view>

namespace quorvan {
namespace {

// Bits, so that arms add up: up and right make 3, the place of └.
enum Arm { kUp = 1, kRight = 2, kDown = 4, kLeft = 8 };

// A character's place in these is the sum of its arms.
constexpr std::u32string_view kSingleLines = U" ╵╶└╷│┌├╴┘─┴┐┤┬┼";
// Blanks fill the places of sums without a double-line character, such as a single arm.
constexpr std::u32string_view kDoubleLines = U"   ╚ ║╔╠ ╝═╩╗╣╦╬";

constexpr std::u32string_view kShades = U" ░▒▓█"; // in quarters of full ink
constexpr int kCellWidthPerStroke = 8;

void Fill(TGlyph& glyph, int left, int top, int right, int bottom, std::uint8_t ink)
{
    for (int y = std::max(top, 0); y < std::min(bottom, glyph.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, glyph.width); ++x)
            glyph.ink[y * glyph.width + x] = ink;
    }
}

void DrawArms(TGlyph& glyph, std::size_t arms, int thickness, std::uint8_t ink)
{
    // With a width of 8 and a thickness of 1, the upright covers column 3. A missing arm ends at
    // the central square, which closes the corners.
    const int left = (glyph.width - thickness) / 2;
    const int top = (glyph.height - thickness) / 2;
    const int right = left + thickness;
    const int bottom = top + thickness;
    Fill(glyph, arms & kLeft ? 0 : left, top, arms & kRight ? glyph.width : right, bottom, ink);
    Fill(glyph, left, arms & kUp ? 0 : top, right, arms & kDown ? glyph.height : bottom, ink);
}

} // namespace

bool DrawBoxCharacter(char32_t character, TGlyph& glyph)
{
    constexpr auto kNone = std::u32string_view::npos;
    const int stroke = std::max(1, glyph.width / kCellWidthPerStroke);
    const int middle = glyph.height / 2;
    if (const auto arms = kSingleLines.find(character); arms != kNone) {
        DrawArms(glyph, arms, stroke, TGlyph::kFullInk);
    } else if (const auto doubleArms = kDoubleLines.find(character); doubleArms != kNone) {
        // A stroke of triple thickness is drawn, then its middle third is cleared, which leaves
        // two lines.
        DrawArms(glyph, doubleArms, 3 * stroke, TGlyph::kFullInk);
        DrawArms(glyph, doubleArms, stroke, 0);
    } else if (const auto quarters = kShades.find(character); quarters != kNone) {
        Fill(glyph, 0, 0, glyph.width, glyph.height, TGlyph::kFullInk * quarters / 4);
    } else if (character == U'▀') {
        Fill(glyph, 0, 0, glyph.width, middle, TGlyph::kFullInk);
    } else if (character == U'▄') {
        Fill(glyph, 0, middle, glyph.width, glyph.height, TGlyph::kFullInk);
    } else {
        return false;
    }
    return true;
}

} // namespace quorvan
