// The characters of a font as pictures of one cell each, in the pixels of the display.
#pragma once

#include "platform/toolkit/fonts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QFont;

namespace quorvan {

struct TGlyph {
    static constexpr std::uint8_t kFullInk = 255;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink; // row by row, from the top
    int firstRow = 0;              // the rows outside firstRow .. endRow - 1 have no ink
    int endRow = 0;
};

// Draws lines, blocks and shades, which must reach the edges of the cell exactly. False for other characters.
bool DrawBoxCharacter(char32_t character, TGlyph& glyph);

// What a byte shows in a code page. Control characters but the tab have the pictures of a PC screen.
char32_t DisplayedCharacter(char byte, int codePage);

class TGlyphSet {
public:
    TGlyphSet(const TFont& font, double scale);
    ~TGlyphSet();

    bool Serves(const TFont& font, double scale) const { return scale == FScale && font == FFont; }

    const TGlyph& OfByte(char byte)
    {
        const TGlyph*& glyph = FOfByte[static_cast<unsigned char>(byte)];
        if (!glyph)
            glyph = &OfCharacter(DisplayedCharacter(byte, FFont.CodePage()));
        return *glyph;
    }

    const TGlyph& OfCharacter(char32_t character);
    // None for a character that the face lacks, which would show as a box or another face's wider picture.
    const TGlyph* OfRealCharacter(char32_t character);
    // The face at the size that fits the cell, for what no single glyph shows.
    const QFont& Font() const { return *FScaledFont; }

private:
    void DrawFromFont(char32_t character, TGlyph& glyph) const;

    TFont FFont;
    double FScale;
    int FWidth;
    int FHeight;
    std::unique_ptr<QFont> FScaledFont;
    int FBaseline;
    std::unordered_map<char32_t, TGlyph> FGlyphs;
    std::array<const TGlyph*, 256> FOfByte{};
    std::unordered_map<char32_t, const TGlyph*> FOfReal;
};

} // namespace quorvan
