/*
 * Gives the extended colours, those numbered above ciMarginLine, a table of their own and uses
 * them to colour lines in layers. A change of pen or background colour recomputes the default
 * extended colours and the inverse block colours. When a line is painted, ColorLine lets the base
 * class colour it first, then puts HTML parts, wrap marks and control codes, and the cursor cross
 * over that, later layers overwriting earlier ones. TranslateDisplayText changes the text in step
 * with the control code colours, both steered by foShowControlCodes. The HTML mode is kept on the
 * document's owner, so its views agree on it.
 */
#include "editor/GenEd.h"
#include "editor/text/html_colouring.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr int kFirstExtColor = ciMarginLine + 1;
constexpr int kLastExtColor = 255;

// A single table for the whole program, so a colour set through one editor changes it in the
// others too. Both end indices are in use, hence the + 1 in the size.
std::array<TColor, kLastExtColor - kFirstExtColor + 1> ExtColorTable{};

constexpr TColor clTeal = 0x008080;
constexpr TColor clAqua = 0x00FFFF;
constexpr TColor clLtGreen = 0x90EE90;
constexpr TColor clOrange = 0xFFA500;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clMaroon = 0x800000;
constexpr double kBackgroundInMatches = 0.3;

// Columns to either side of the cursor.
constexpr int kCrossArm = 2;

// Codes 0 to 26 are the ones that map to '@' and 'A' to 'Z'; 27 to 31 are left as they are.
constexpr unsigned char kLastControlCode = 26;

bool IsExtColor(int index)
{
    return index >= kFirstExtColor && index <= kLastExtColor;
}

bool IsControlCode(char ch)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as control codes.
    return static_cast<unsigned char>(ch) <= kLastControlCode;
}

std::uint8_t ColorOf(THtmlPart part)
{
    switch (part) {
    case THtmlPart::Tag: return ciHtmlTag;
    case THtmlPart::Quote: return ciHtmlQuote;
    case THtmlPart::InnerQuote: return ciHtmlInnerQuote;
    case THtmlPart::Delimiter: return ciHtmlDelimiter;
    case THtmlPart::Entity: return ciHtmlEntity;
    case THtmlPart::Text: break;
    }
    return ciText;
}

} // namespace

// Indices outside the extended range, negative ones included, go to the base class, so callers can
// use one function for both kinds.
void TGeneralEditor::SetColor(int index, TColor color)
{
    if (IsExtColor(index))
        ExtColorTable[index - kFirstExtColor] = color;
    else
        TWrapEditor::SetColor(index, color);
}

TColor TGeneralEditor::GetColor(int index) const
{
    return IsExtColor(index) ? ExtColorTable[index - kFirstExtColor] : TWrapEditor::GetColor(index);
}

void TGeneralEditor::SETPENCOLOR(TColor color)
{
    TWrapEditor::SETPENCOLOR(color);
    SetDefaultColors();
    SetInverseBlockColors();
}

void TGeneralEditor::SetBackColor(TColor color)
{
    // Must be stored before SetDefaultColors, which mixes the cross and the locate colours with
    // it. The defaults listed there replace whatever was set for those indices before.
    FNormalBackColor = color;
    SetDefaultColors();
    SetInverseBlockColors();
}

void TGeneralEditor::SetInverseBlockColors()
{
    SetColor(ciBlockText, GetColor(ciBack));
    SetColor(ciBlockBack, GetColor(ciText));
}

void TGeneralEditor::SwapColors()
{
    // Kept because the next line overwrites ciBack, and the old background is to become the pen
    // colour.
    const TColor oldBack = GetColor(ciBack);
    SetColor(ciBack, GetColor(ciText));
    SETPENCOLOR(oldBack);
    // SETPENCOLOR has just computed the defaults from the old FNormalBackColor; this call stores
    // the new background and computes them again.
    SetBackColor(GetColor(ciBack));
    Invalidate();
}

void TGeneralEditor::SetDefaultColors()
{
    const auto match = [this](TColor color) { return BlendColor(color, FNormalBackColor, kBackgroundInMatches); };
    const std::pair<TExtColorIndex, TColor> defaults[] = {
        {ciParagraphEnd, MixColor(clWhite, clTeal)},
        {ciSoftBreak, MixColor(clWhite, clAqua)},
        {ciBreakInWord, clLtGray},
        {ciCursorCross, MixColor(MixColor(clAqua, clWhite), FNormalBackColor)},
        {ciLocateFirst, match(MixColor(clYellow, clOrange))},
        {ciLocateSecond, match(MixColor(clFuchsia, clWhite))},
        {ciLocateThird, match(clLtGreen)},
        {ciHtmlTag, clGreen},
        {ciHtmlQuote, clRed},
        {ciHtmlInnerQuote, clMaroon},
        {ciHtmlDelimiter, clGreen},
        {ciHtmlEntity, clBlue},
        {ciControlText, clWhite},
        {ciControlBack, clRed},
        {ciStderrMark, MixColor(clRed, clWhite)},
    };
    for (const auto& [index, color] : defaults)
        SetColor(index, color);
}

// The order matters: the HTML step sets only Fore, a control code then replaces both colours of
// its column, and the cross comes last and changes only Back.
void TGeneralEditor::ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol)
{
    TWrapEditor::ColorLine(line, colors, styles, fromCol, toCol);
    if (line && GeneralOwner().FHtmlMode)
        ColorHtml(line, colors, fromCol, toCol);
    ColorLineMarks(line, colors, fromCol, toCol);
    ColorCursorCross(line, colors, fromCol, toCol);
}

void TGeneralEditor::ColorHtml(const TLine* line, TLineColors& colors, int fromCol, int toCol) const
{
    // A tag or quote may have begun on an earlier line of the paragraph, so the scanner runs from
    // the paragraph's first line up to column fromCol - 1 before anything is coloured. With
    // fromCol 5 it skips four characters of this line. The work grows with the length of the
    // paragraph above the line.
    THtmlScanner scanner;
    for (const TLine* earlier = ParagraphFirstLine(line); earlier != line; earlier = earlier->Next())
        scanner.Skip(earlier->Text());
    scanner.Skip(line->Text().substr(0, fromCol - 1));
    for (int col = fromCol; col <= std::min(line->Length(), toCol); ++col)
        colors[col].Fore = ColorOf(scanner.Scan(line->Text()[col - 1]));
}

void TGeneralEditor::ColorLineMarks(const TLine* line, TLineColors& colors, int /*fromCol*/, int toCol)
{
    if (!line)
        return;
    if (FShowWrapMarks) {
        const TExtColorIndex softMark = IsBreakWithoutBlank(line) ? ciBreakInWord : ciSoftBreak;
        // The mark sits in the last column asked for. A control code in that same column wins, as
        // its loop runs afterwards.
        colors[toCol].Back = IsParagraphEnd(line) ? ciParagraphEnd : softMark;
    }
    for (int col = 1; foShowControlCodes && col <= line->Length(); ++col) {
        if (IsControlCode(line->Text()[col - 1]))
            colors[col] = {ciControlText, ciControlBack};
    }
}

void TGeneralEditor::ColorCursorCross(const TLine* line, TLineColors& colors, int fromCol, int toCol) const
{
    // The null test has to come before the neighbour tests: Prev() of a first line or Next() of a
    // last one would otherwise equal a null line.
    if (!FCursorCross || !line ||
        (line != FCursorLine && line != FCursorLine->Prev() && line != FCursorLine->Next()))
        return;
    // With the cursor in column 10, its own line gets columns 8 to 12 and the lines above and
    // below get column 10 alone, which makes a plus sign. The loop cuts this to fromCol and toCol.
    const int arm = line == FCursorLine ? kCrossArm : 0;
    for (int col = std::max(FCursorCol - arm, fromCol); col <= std::min(FCursorCol + arm, toCol); ++col)
        colors[col].Back = ciCursorCross;
}

void TGeneralEditor::SetCursorCross(bool on)
{
    // Repaints only on a change, and only the three rows around the present cursor row. To remove
    // a cross, call it before the cursor moves, or the old rows keep their colour.
    if (std::exchange(FCursorCross, on) != on)
        PaintRowRange(CursorRow() - 1, CursorRow() + 1);
}

void TGeneralEditor::TranslateDisplayText(const TLine* /*line*/, std::string& text)
{
    if (!foShowControlCodes)
        return;
    for (char& ch : text) {
        // Code 1 becomes 'A', 26 becomes 'Z' and 0 becomes '@'. One character replaces one, so the
        // columns still fit the colours from ColorLineMarks.
        if (IsControlCode(ch))
            ch = static_cast<char>('@' + ch);
    }
}

// Returns nothing despite its name: it sets the mode of the whole document from the file name.
void TGeneralEditor::IsHtmlFile()
{
    GeneralOwner().FHtmlMode = IsHtmlFileName(GetFileName());
}

} // namespace quorvan
