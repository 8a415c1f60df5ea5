#include "tests/editor/editor_fixture.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

constexpr TColor kBlock = 0x0000AA;
constexpr TColor kFound = 0x00AA00;
constexpr TColor kDigit = 0xAA0000;

// Gives digits a background of their own.
class TDigitEditor : public TEditor {
public:
    // The base class colours the line first, or it would overwrite the digits. Columns count from
    // 1 and the text from 0, and toCol may lie behind the end of the line, so it is clipped before
    // the text is read.
    void ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol) override
    {
        TEditor::ColorLine(line, colors, styles, fromCol, toCol);
        for (int col = fromCol; col <= std::min(toCol, LineLength(line)); ++col) {
            if (sys::IsDigit(line->Text()[col - 1]))
                colors[col].Back = ciMarginLine;
        }
    }
};

struct Painting : testing::Test, EditorWindow<TDigitEditor> {
    Painting()
    {
        SetSize(20, 5);
        editor.SetColor(ciBlockBack, kBlock);
        editor.SetColor(ciFoundBack, kFound);
        editor.SetColor(ciMarginLine, kDigit);
    }

    std::vector<TColor> CellPixels(TEditor& view, int row, int col)
    {
        return Pixels(view, view.RowRangeRect(row, row, col, col));
    }

    // The backgrounds of the first cells of three rows, as the screen shows them.
    std::string Backgrounds(TEditor& view)
    {
        std::string cells;
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 6; ++col) {
                // The first pixel stands for the whole cell, which works as long as no character
                // has ink in that corner.
                const TColor color = CellPixels(view, row, col).front();
                cells += color == kBlock    ? 'B'
                         : color == kFound  ? 'F'
                         : color == kDigit  ? 'D'
                         : color == clWhite ? '.'
                                            : '?';
            }
            cells += row < 3 ? " " : "";
        }
        return cells;
    }
};

TEST_F(Painting, RunsBlockAndFoundTextHaveTheirColours)
{
    // Cell 6 of the first row lies behind the text and is still B. In the second row the default
    // map fills the rest of the line, while the Cua map marks one cell behind "de". As a column
    // block the corners at columns 4 and 2 give columns 2 to 3 in all rows, over the digits too.
    Load("a12{bc\nde\nf}3g");
    EXPECT_EQ(Backgrounds(editor), ".DDBBB BBBBBB BD....");
    editor.SetKeystrokeMap(kmCua);
    EXPECT_EQ(Backgrounds(editor), ".DDBBB BBB... BD....");
    editor.SetBlockMode(bmColumn);
    EXPECT_EQ(Backgrounds(editor), ".BB... .BB... .BB...");
    editor.DoFind(true, "de", fdForward, foEntireScope, fsGlobal, 0);
    EXPECT_EQ(Backgrounds(editor), ".DD... FF.... .D....");
    Keys("<Left>");
    // Column 3 becomes the first visible one, so one column of the block remains in sight.
    editor.BottomScrollbar->Scroll(scHorzTrack, 3);
    EXPECT_EQ(Backgrounds(editor), "B..... B..... B.....");
}

TEST_F(Painting, AnEditShowsInEveryView)
{
    Load("a\nb\nc\nd");
    TEditor& other = AddView();
    other.SetColor(ciMarginLine, kDigit);
    // The keys go to the new view, which scrolls by one line and shows the 1 in its first row; the
    // first view has not scrolled and shows it in the second.
    Keys("<C-z>1");
    EXPECT_EQ(Backgrounds(other), "D..... ...... ......");
    EXPECT_EQ(Backgrounds(editor), "...... D..... ......");
    Keys("<Home><CR>");
    EXPECT_EQ(Backgrounds(editor), "...... ...... D.....");
}

TEST_F(Painting, TextAndCaretAreInTheirCells)
{
    const auto inked = [&](int row, int col) {
        const std::vector<TColor> pixels = CellPixels(editor, row, col);
        return static_cast<int>(pixels.size() - std::ranges::count(pixels, clWhite));
    };
    Load("\n x |");
    EXPECT_EQ(inked(2, 1) + inked(2, 3) + inked(1, 2) + inked(3, 2), 0);
    EXPECT_GT(inked(2, 2), 0);
    // When inserting, the caret is a bar three pixels high; when overwriting it fills the cell.
    EXPECT_EQ(inked(2, 4), 3 * editor.FONTWIDTH());
    Keys("<Ins><Right>");
    EXPECT_EQ(inked(2, 4), 0);
    EXPECT_EQ(inked(2, 5), editor.FontHeight() * editor.FONTWIDTH());
}

// A stand-in of one cell shows its real character where the font has one; the cells around it stay as they were.
TEST_F(Painting, AStandInOfOneCellShowsItsRealCharacter)
{
    struct Case {
        const char* real;
        bool drawnAsItself;
    };
    const Case cases[] = {
        {"П", true},   {"λ", true},  {"✓", true},  {"“", true},     {"↑", true},
        {"日", false}, {"😀", false}, {"→", false}, {"\xFF", false}, {"e\u0301", false},
    };
    Load("");
    TLine* line = editor.GetFirstLine();
    const auto row = [&](const sys::FullText& text) {
        editor.AssignLineText(line, text);
        // Assigning the text directly does not count on a repaint, so it is requested, and Settle
        // comes before the pixels are read.
        editor.RepaintLine(line);
        Settle();
        return std::pair(Pixels(editor, editor.RowRangeRect(1, 1)), CellPixels(editor, 1, line->Length()));
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.real);
        const std::string utf8 = std::string("a") + test.real + "b";
        const auto [shown, last] = row(sys::FromUtf8Full(utf8));
        // The same text without its real characters serves as the reference. The row must differ
        // from it exactly when the character is drawn as itself, and the cell of the b must be
        // equal in both, so nothing may spill into it.
        const auto [plain, plainLast] = row(sys::FullText(sys::FromUtf8(utf8)));
        EXPECT_EQ(shown != plain, test.drawnAsItself);
        EXPECT_EQ(last, plainLast);
    }
}

} // namespace
} // namespace quorvan::test
