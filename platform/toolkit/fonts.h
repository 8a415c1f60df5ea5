// Fonts. "Helv" is the desktop's sans-serif font, and "System VIO" its monospace font in a dozen cell sizes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

inline constexpr int kPcCodePage = 850;
inline constexpr int kAnsiCodePage = 1004;

// A small value. A fixed-pitch font has a cell of Width() x Height() pixels.
class TFont {
public:
    TFont() = default; // no font

    // A face that the desktop lacks is stood in for by its monospace font.
    static TFont WithCell(std::string face, int height, int width);
    static TFont WithPointSize(std::string face, int points);
    static TFont DefaultFixed();

    explicit operator bool() const { return FHeight > 0; }
    bool operator==(const TFont&) const = default;

    const std::string& FaceName() const { return FFaceName; }
    int Height() const { return FHeight; }
    int Width() const { return FWidth; }         // of an average character
    int PointSize() const { return FPointSize; } // 0 for a font made by its cell
    bool FixedPitch() const { return FFixedPitch; }
    int TextWidth(std::string_view text) const;

    // How a canvas reads the bytes of a text.
    int CodePage() const { return FCodePage; }
    void SetCodePage(int codePage) { FCodePage = codePage; }

private:
    std::string FFaceName;
    int FHeight = 0;
    int FWidth = 0;
    int FPointSize = 0;
    int FCodePage = kPcCodePage;
    bool FFixedPitch = false;
};

// The fixed-pitch fonts of the screen: the sizes of System VIO, of which 18*8 is the eleventh, then larger
// sizes of the same face under its own name. Other faces are found in the font dialog.
std::vector<TFont> ScreenFonts();

} // namespace quorvan
