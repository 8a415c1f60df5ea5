/*
 * Runs keys and calls on small marked texts in an editor that wraps at column 10, and compares the
 * marked result. In the texts "|" is the cursor, "{" and "}" enclose the block, and "~" ends a
 * line that goes on in the next, while a bare line end closes a paragraph. Tables of cases go
 * through a shared runner, except where a line has to be prepared before the keys are sent.
 */
#include "tests/editor/wrap/wrap_fixture.h"

namespace quorvan::test {
namespace {

TEST(WrapEditing, TypingKeepsTheParagraphWrapped)
{
    // Ten characters fit, and a blank may follow as the eleventh. In "pushes words down" the first
    // line becomes "axxa bb ", and "ccc" moves on to make "ccc dd eee " with the next words.
    // "next" is a paragraph of its own and stays as it is.
    const EditCase cases[] = {
        {"breaks at the last blank", "one two th|", "r", "one two ~\nthr|"},
        {"a blank behind a full line", "one two th|", " ", "one two th ~\n|"},
        {"cuts a long word", "0123456789|", "ab", "0123456789~\nab|"},
        {"pushes words down", "a|a bb ccc ~\ndd eee ff ~\ng\nnext", "xx", "axx|a bb ~\nccc dd eee ~\nff g\nnext"},
        {"keeps a run of blanks", "|a   b    ~\ncc", "xy", "xy|a   b    ~\ncc"},
        {"the block follows its text", "|one {two} th", "four ", "four |one ~\n{two} th"},
        {"undo takes the break back", "one two th|", "r<A-BS>", "one two th|"},
        {"a soft hyphen stays while it is needed", "a|a bbbb\xF0~\ncccc", "x", "ax|a bbbb\xF0~\ncccc"},
        {"and goes when the word fits", "aa| bbbb\xF0~\ncccc", "<BS>", "a| bbbbcccc"},
        {"but not where a word was merely cut", "|12345678\xF0x", "0<BS>", "|12345678\xF0x"},
    };
    // The fixture takes a line without a blank at its end for one that was cut.
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.name);
        WrapWindow window(row.before);
        // With the flag cleared, the first line counts as broken at its soft hyphen, which goes
        // once the word fits: "a bbbbcccc" has exactly ten characters. In the last row the break
        // arises only while typing, as a cut after ten of eleven characters, so \xF0 stays when
        // <BS> joins the pieces.
        window.editor.SetBreakWithoutBlank(window.editor.GetFirstLine(), false);
        window.Keys(row.keys);
        EXPECT_EQ(window.Marked(), row.after);
    }
}

TEST(WrapEditing, DeletingPullsTextUp)
{
    // The blank at a soft break is part of the text, but the break is not. <Del> on that blank
    // only moves the cursor on, whereas <BS> from the next line deletes it: "one twothree" then
    // has twelve characters and breaks behind "one ".
    const EditCase cases[] = {
        {"words", "|one two ~\nsix seven", "<Del><Del><Del><Del>", "|two six ~\nseven"},
        {"a cut word", "|0123456789~\na", "<Del>", "|123456789a"},
        {"Del passes a soft break", "one two| ~\nthree", "<Del>", "one two ~\n|three"},
        {"Del joins paragraphs", "one|\ntwo six ~\nseven", "<Del>", "one|two six ~\nseven"},
        {"Backspace deletes the blank of a break", "one two ~\n|three\nx", "<BS>", "one ~\ntwo|three\nx"},
        {"Backspace deletes in a cut word", "0123456789~\n|ab", "<BS>", "012345678|a~\nb"},
        {"Backspace joins paragraphs", "one\n|two\nsix", "<BS>", "one|two\nsix"},
        {"Backspace on an empty last line", "one two th ~\n|", "<BS>", "one two th|"},
        {"a word to the left, at a break", "one two ~\n|six", "<S-BS>", "one two|six"},
        {"a block", "one {two ~\nthree| }six ~\nseven", "<C-k>y", "one |six ~\nseven"},
        {"undo", "one two ~\n|three", "<BS><A-BS>", "one two ~\n|three"},
    };
    RunEditCases<NarrowEditor>(cases);
}

TEST(WrapEditing, SplittingAndMovingKeepTheEndsOfParagraphs)
{
    // <CR> takes the cursor along to the new paragraph, <C-n> leaves it in front of the split. A
    // block that spans a paragraph's end carries that end to its new place, and the text left
    // behind is joined and wrapped again.
    const EditCase cases[] = {
        {"Enter", "one |two ~\nthree\nx", "<CR>", "one \n|two three\nx"},
        {"split", "one |two ~\nthree", "<C-n>", "one |\ntwo ~\nthree"},
        {"a move within a paragraph", "|one two ~\n{three }x", "<C-k>v", "{|three }one ~\ntwo x"},
        {"a move across paragraphs", "a {b\nc }ddd ~\neeeeeeee\nf|g", "<C-k>v", "a ddd ~\neeeeeeee\nf{|b\nc }g"},
        {"a move into itself", "{one ~\nth|ree\nx}", "<C-k>v", "{one ~\nth|ree\nx}"},
    };
    RunEditCases<NarrowEditor>(cases);
}

TEST(WrapEditing, TheCursorCrossesLineEnds)
{
    const EditCase cases[] = {
        {"right", "one|\ntwo", "<Right>", "one\n|two"},
        {"right at the end of the text", "one|", "<Right>", "one|"},
        {"left over a paragraph's end", "one\n|two", "<Left>", "one|\ntwo"},
        {"left over a soft break", "one two ~\n|three", "<Left>", "one two  |~\nthree"},
    };
    RunEditCases<NarrowEditor>(cases);
}

TEST(WrapEditing, InsertedTextIsWrappedAndCopiedAsItCame)
{
    WrapWindow window("head |tail ~\nends\nx");
    // A lone line feed is an ordinary character, so "lone\nfeed " is a single line of ten
    // characters. Copying the block must give back the CR LF pairs and nothing for the soft
    // breaks.
    const std::string text = "one two three\r\n0123456789ab\r\n\r\nlone\nfeed ";
    window.editor.InsertTextBuffer(text, true);
    EXPECT_EQ(window.Marked(), "head {|one ~\ntwo three\n0123456789~\nab\n\nlone\nfeed ~\n}tail ends\nx");
    EXPECT_EQ(window.editor.GetBlockBuffer(), text);
    window.editor.Undo();
    EXPECT_EQ(window.Marked(), "head |tail ~\nends\nx");
}

TEST(WrapEditing, NothingIsLostAtTheLongestLine)
{
    const std::string as(200, 'a');
    const std::string bs(240, 'b');
    // The first paragraph grows to 440 characters, more than a line holds, so even at the widest
    // column it has to be broken without dropping any.
    WrapWindow window(as + "|cc");
    window.editor.column = kMaxWrapColumn;
    window.editor.InsertTextBuffer(bs + "\r\n" + as + bs, false);
    EXPECT_EQ(window.editor.GetAllTextBuffer(), as + bs + "\r\n" + as + bs + "cc");

    window.Load(as + " \n|word " + bs);
    window.Keys("<BS>");
    EXPECT_EQ(window.Marked(), as + " |word ~\n" + bs);
    EXPECT_EQ(window.beeps, (std::vector<HeardBeep>{{2000, 50}, {2500, 50}}));
}

TEST(WrapEditing, NoKeyReachesIntoProtectedText)
{
    struct PromptEditor : NarrowEditor {
        // "Name? " fills columns 1 to 6 of the first line. In the first case the cursor itself
        // stands in free text, but <BS> would delete the protected blank in front of the break.
        bool IsReadOnlyAt(TLinePos pos) const override { return pos < TLinePos{1, 7}; }
        bool IsReadOnly() const override { return IsReadOnlyAt(CursorPos()); }
    };
    const EditCase cases[] = {
        {"Backspace at a break", "Name? ~\n|longword", "<BS><S-BS>", "Name? ~\n|longword"},
        {"Enter and Del", "Na|me? ~\nlongword", "<CR><C-n><Del>", "Na|me? ~\nlongword"},
    };
    RunEditCases<PromptEditor>(cases);
}

} // namespace
} // namespace quorvan::test
