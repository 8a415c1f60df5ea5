/*
 * Moves text between the document and flat buffers, files and the clipboard, and checks what
 * happens to line ends, overlong lines and code pages on the way. Blocks are read into buffers,
 * buffers are inserted as blocks, and line operations shift the text around the cursor and the
 * block. Most tables run in one window, so the text is loaded anew for a row and the block mode
 * has to be set before that. Where there is nothing to return, the reading calls give no value
 * instead of an empty string.
 */
#include "tests/editor/editor_fixture.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

TEST(TextBuffers, TheBlockBecomesText)
{
    const struct {
        std::string marked;
        TBlockMode mode;
        std::optional<std::string> buffer;
    } cases[] = {
        {"a{bc}d", bmStream, "bc"},
        {"ab{cd\nef\n}gh", bmStream, "cd\r\nef\r\n"},
        {"a{}b", bmStream, std::nullopt},
        {"a{b", bmStream, std::nullopt},
        {"a{bcd\ne\nfgh}i", bmColumn, "bc\r\n  \r\ngh"},
        {"abc{d\nf}ghi", bmColumn, "bc\r\ngh"},
    };
    EditorWindow window;
    for (const auto& [marked, mode, buffer] : cases) {
        window.editor.SetBlockMode(mode);
        window.Load(marked);
        EXPECT_EQ(window.editor.GetBlockBuffer(), buffer) << marked;
    }
    EXPECT_EQ(window.editor.GetAllTextBuffer(), "abcd\r\nfghi");
    // Whole lines are returned, whatever the columns, but an empty range gives nothing.
    EXPECT_EQ(window.editor.GetLinesBuffer({2, 2}, {2, 3}), "fghi");
    EXPECT_EQ(window.editor.GetLinesBuffer({2, 2}, {2, 2}), std::nullopt);
    EXPECT_EQ(window.Marked(), "|a{bcd\nfgh}i");
}

TEST(TextBuffers, InsertedTextBecomesTheBlockAndIsUndoneInOneStep)
{
    const auto as = [](int count) { return std::string(count, 'a'); };
    // A line holds 255 characters, and what doesn't fit goes on in the next line: behind 253
    // letters only 12 of 1234 has room. A tab counts from the start of the inserted piece, so y
    // comes 8 columns after x, although x itself stands in column 5. Pieces of a column block go
    // into successive lines, where short lines are padded with blanks and missing lines are added.
    const struct {
        const char* name;
        TBlockMode mode;
        std::string before;
        std::string buffer;
        std::string after;
    } cases[] = {
        {"the last piece joins the tail", bmStream, "a|b", "1\r\n2", "a{|1\n2}b"},
        {"every kind of line end", bmStream, "|b", "1\r2\n3\n\r4\r\n", "{|1\n2\n3\n4\n}b"},
        {"tabs count from the piece", bmStream, "abcd|", "x\ty", "abcd{|x       y}"},
        {"control characters", bmStream, "|", "a\x01\x15z", "{|a \x15z}"},
        {"behind the end", bmStream, "a  |", "x", "a  {|x}"},
        {"a long piece goes on", bmStream, "|", as(257), "{|" + as(255) + "\naa}"},
        {"so does a long head", bmStream, as(253) + "|", "1234", as(253) + "{|12\n34}"},
        {"and a long tail", bmStream, "|" + as(253) + "yz", "12", "{|12}" + as(253) + "\nyz"},
        {"columns", bmColumn, "a|b\n\ncd", "12\r\n34\r\n56\r\n78", "a{|12b\n 34\nc56d\n 78}"},
        {"columns that overflow", bmColumn, "|" + as(254) + "z\nb", "1\r\n2", "{|1" + as(254) + "\nz\n2}b"},
    };
    EditorWindow window;
    for (const auto& [name, mode, before, buffer, after] : cases) {
        SCOPED_TRACE(name);
        window.editor.SetBlockMode(mode);
        window.Load(before);
        window.editor.InsertTextBuffer(buffer, true);
        EXPECT_EQ(window.Marked(), after);
        // One undo has to take back the text, the block and the cursor together, however many
        // lines were split or added.
        window.editor.Undo();
        EXPECT_EQ(window.Marked(), before);
    }
}

TEST(TextBuffers, DeletingABlockLosesNothingAroundIt)
{
    const std::string head(200, 'a');
    // Joining the last case would give 200 + 55 + 2 = 257 characters, so the yz that is over the
    // limit gets a line of its own.
    const EditCase cases[] = {
        {"joins the ends", "a{b\nc\nd}e|", "<C-k>y", "a|e"},
        {"everything", "{a\nb|}", "<C-k>y", "|"},
        {"columns", "abcd\ne\nfghi", "<C-o>c<Right><C-k>b<Down><Down><Right><Right><C-k>k<C-k>y", "a|d\ne\nfi"},
        {"too long to join", head + "{b\nc}" + std::string(55, 'x') + "yz", "<C-k>y",
         head + "|" + std::string(55, 'x') + "\nyz"},
    };
    RunEditCases(cases);
}

TEST(TextBuffers, AFileIsConvertedByTheDocumentsFlags)
{
    // The same letter ä is the byte 84 in code page 850, E4 in the ANSI page and two bytes in
    // UTF-8. The file flags tell how it is stored, the display flag which of the two single bytes
    // the document needs.
    const struct {
        bool utf8File, ansiFile, ansiDisplay;
        const char* stored;
        const char* read;
    } cases[] = {
        {false, false, false, "\x84", "\x84"}, {false, false, true, "\x84", "\xE4"},
        {false, true, false, "\xE4", "\x84"},  {false, true, true, "\xE4", "\xE4"},
        {true, false, false, "ä", "\x84"},     {true, false, true, "ä", "\xE4"},
    };
    const ScratchDirectory directory;
    EditorWindow window;
    for (const auto& row : cases) {
        window.editor.SetUtf8File(row.utf8File);
        window.editor.SetAnsiFile(row.ansiFile);
        window.editor.SetAnsiDisplay(row.ansiDisplay);
        EXPECT_EQ(window.editor.ReadFileToBuffer(directory.Write("a.txt", row.stored)), row.read);
    }
    // A file that can't be read must differ from an empty one.
    EXPECT_EQ(window.editor.ReadFileToBuffer(directory / "missing"), std::nullopt);
}

TEST(TextBuffers, TheClipboardCarriesLettersBetweenCodePagesOrSaysWhyNot)
{
    EditorWindow window;
    window.editor.SetAnsiDisplay(true);
    EXPECT_TRUE(window.editor.SetClipboardText("\xE4\r\nb"));
    // The clipboard holds the letter in the other code page, so it is converted on the way in and
    // back again on the way out.
    EXPECT_EQ(Clipboard.Text(), "ä\r\nb"_850);
    EXPECT_EQ(window.editor._GetClipboardText(), "\xE4\r\nb");

    window.clipboardBusy = true;
    window.Keys("<S-Ins>");
    EXPECT_EQ(window.Text(), "");
    ASSERT_EQ(window.boxes.size(), 1U);
    EXPECT_EQ(window.boxes[0].text, "Could not access clipboard.");
}

TEST(LineOperations, TheCursorAndTheBlockStayOnTheirText)
{
    // A block whose end loses its text shrinks to what is left: bcd replaced by x ends at column
    // 2, and deleting the last line moves the end to the line above.
    const struct {
        std::string before;
        std::function<void(TEditor&)> operation;
        std::string after;
    } cases[] = {
        {"a|\nb", [](TEditor& e) { e.InsertLineAt("new  ", 1); }, "new\na|\nb"},
        {"a|\nb", [](TEditor& e) { e.AppendLine("new"); }, "a|\nb\nnew"},
        {"a|\n{bcd}", [](TEditor& e) { e.ReplaceLineText(2, "x"); }, "a|\n{x}"},
        {"a{a\nb|b\nc}c", [](TEditor& e) { e.DeleteLineNumber(1); }, "{b|b\nc}c"},
        {"a{a\nbb\nc|}c", [](TEditor& e) { e.DeleteLineNumber(3); }, "a{a\nb|b}"},
        {"{a|}", [](TEditor& e) { e.DeleteLineNumber(1); }, "|"},
        {"|a.c d",
         [](TEditor& e) {
             // Column 4 is the blank behind a.c, so the word to its left is taken, and the dot
             // belongs to it.
             e.SelectWordAt({1, 4});
         },
         "{|a.c} d"},
        {"|a.c de",
         [](TEditor& e) {
             // A column far behind the end takes the last word of the line.
             e.SelectWordAt({1, 40});
         },
         "|a.c {de}"},
    };
    EditorWindow window;
    for (const auto& [before, operation, after] : cases) {
        window.Load(before);
        const std::string text = window.Text();
        operation(window.editor);
        EXPECT_EQ(window.Marked(), after);
        window.editor.Undo();
        // Only the text is compared, as the last two operations select without changing any.
        EXPECT_EQ(window.Text(), text);
    }
}

} // namespace
} // namespace quorvan::test
