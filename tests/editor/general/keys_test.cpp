/*
 * Sends keys to an editor and compares text, cursor and block with the expected marked string.
 * Most tests are tables for RunEditCases, which opens a new window for each row, so neither the
 * ring nor the clipboard content of an editor has to be cleared in between. RunInMap chooses the
 * keystroke map before the text is loaded. The tests at the end handle their windows themselves,
 * because they need options, answers to boxes or a second view.
 */
#include "tests/editor/general_fixture.h"

namespace quorvan::test {
namespace {

using Editor = TGeneralLanguageEditor;

void RunInMap(TKeystrokeMap map, std::span<const EditCase> cases)
{
    const ScratchProgram program;
    RunEditCases<Editor>(cases, [map](EditorWindow<Editor>& window) { window.editor.SetKeystrokeMap(map); });
}

TEST(GeneralKeys, TheRingGivesBackWhatWasDeleted)
{
    // Deletions in a row form a group, and <C-u> goes round in the newest group. In the first row
    // a, b and c are deleted; four times <C-u> gives c, b, a and c again, each above the one
    // before. In the second row the move leaves b alone in its group, so b comes twice.
    const EditCase cases[] = {
        {"newest first, then again", "|a\nb\nc\nd", "<C-y><C-y><C-y><C-u><C-u><C-u><C-u>", "|c\na\nb\nc\nd"},
        {"a move starts a new group", "|a\nb\nc", "<C-y><Down><Up><C-y><C-u><C-u>", "|b\nb\nc"},
        {"Ctrl alone does not", "|a\nb\nc", "<C-y><Ctrl><C-y><Ctrl><C-u><C-u>", "|a\nb\nc"},
        {"a prefix does", "|a\nb", "<C-y><C-q>y<C-u><C-u>", "|bb"},
        {"a line into a line", "|one\nab", "<C-y><Right><C-u>", "a|one\nb"},
        {"a piece", "a|bc\nd", "<C-q>y<Down><C-u>", "a\nd|bc"},
        {"a piece moves the block", "|ab c{d}", "<C-t><C-u>", "|ab c{d}"},
        {"a word before a comma", "one |two, three", "<C-t><C-u>", "one| two, three"},
        {"an empty ring", "a|b", "<C-u>", "a|b"},
    };
    RunInMap(kmWordstar, cases);
}

TEST(GeneralKeys, DeletingMindsPunctuation)
{
    // In "one |two, three" the blank before the word goes too, so that the comma follows "one"
    // directly. <C-q>t runs over soft breaks to the next mark but halts at a paragraph end, and
    // what the ring gives back has lost its soft breaks.
    const EditCase cases[] = {
        {"a word and its blanks", "|one  two", "<C-t>", "|two"},
        {"an underscore is no border", "|a_b c", "<C-t>", "|c"},
        {"blanks", "a|   b", "<C-t>", "a|b"},
        {"the comma stays", "one |two, three", "<C-t>", "one|, three"},
        {"a mark of its own", "one|, three", "<C-t>", "one |three"},
        {"joins with a blank", "one|\ntwo", "<C-t>", "one |two"},
        {"up to a mark", "a |b c: d", "<C-q>t", "a |: d"},
        {"across soft breaks", "a |b ~\nc ~\nd. e\nf", "<C-q>t", "a |. e\nf"},
        {"and back again", "a |b ~\nc ~\nd. e\nf", "<C-q>t<C-u>", "a |b c d. e\nf"},
        {"not past the paragraph", "a |b\nc.", "<C-q>t", "a |\nc."},
        {"a transient block goes whole", "a{b|c}d", "<BS>", "a|d"},
        {"one marked with keys stays", "a|bcd", "<C-k>b<Right><Right><C-k>k<Left><Del>", "a{b|}d"},
    };
    RunInMap(kmWordstar, cases);
}

TEST(GeneralKeys, WordStarCommands)
{
    // The line prefix is added when the first line lacks it and removed when the first line has
    // it; ..b is not given a second one. The first sum is 1000.5 + 2, so a comma only groups
    // digits. In the last row 1 + 2 = 3 equals the line deleted last, so <C-u> moves on to x.
    const EditCase cases[] = {
        {"previous position", "a|b\ncd", "<Down><C-q>p", "a|b\ncd"},
        {"and forth again", "a|b\ncd", "<Down><C-q>p<C-q>p", "ab\nc|d"},
        {"adds the prefix once", "{|a\n..b\nc\n}d", "<C-k>m", "{|..a\n..b\n..c\n}d"},
        {"removes the prefix", "{|..a\n..b\nc\n}d", "<C-k>m", "{|a\nb\nc\n}d"},
        {"upper case", "{ab|}c", "<C-k>j", "{AB|}c"},
        {"paragraph end", "|a ~\nb", "<C-q>u", "a ~\nb|"},
        {"toggles a paragraph end", "|a \nb", "<C-o><C-w>", "|a ~\nb"},
        {"where the block was", "x{ab}y|\nz", "<Down><C-k>v<C-q>v", "x|y\nz   {ab}"},
        {"undoing a copy marks its source", "{a}b|", "<C-k>c<A-BS>", "{a}b|"},
        {"Ctrl+P swallows the next key", "|", "<C-p>ab", "b|"},
        {"sums a column", "|1,000.5\n2\n", "<C-k>n<C-k>b<End><Down><C-k>k<C-End><Ctrl><C-u>",
         "{1,000.5\n2      }\n|1002.5"},
        {"a sum that the ring holds moves it on", "|x\n3\n1\n2",
         "<C-y><C-y><C-k>n<C-k>b<Down><Right><C-k><C-k><C-u>", "{1\n2|}x\n"},
    };
    RunInMap(kmWordstar, cases);
}

TEST(GeneralKeys, TheOtherMapsShareSomeOfThem)
{
    const EditCase both[] = {
        {"ring", "|a\nb", "<C-y><C-u><C-u>", "|a\na\nb"},
        {"clipboard", "|ab", "<C-a><C-x><C-v><C-v>", "ab{ab|}"},
        {"line prefix", "{|a}", "<C-k><Shift>m", "{|..a}"},
        {"indent is still theirs", "{|a\n}b", "<A-Right>", "{| a\n}b"},
        {"markers are still theirs", "|a\nb", "<C-k>1<Down><C-q>1", "|a\nb"},
    };
    // The same rows run in both maps, so a binding that differs between the two does not belong
    // here.
    RunInMap(kmCua, both);
    RunInMap(kmMixed, both);
}

TEST(GeneralKeys, DrawsLines)
{
    // A stroke draws the cell it leaves and the one it enters: two strokes to the right give three
    // signs, with the cursor on the third. A sign that is already there is joined, not replaced,
    // which turns ─ into ┬ or │ into ┼. A line that starts with a dot is passed over.
    const EditCase cases[] = {
        {"a line", "|", "<C-A-Right><C-A-Right>", "──|─"_850},
        {"a tee, on a new line", "|", "<C-A-Right><C-A-Down>", "─┬\n |│"_850},
        {"a crossing", "|─│"_850, "<C-A-Right><C-A-Right>", "─┼|─"_850},
        {"double, over a dot line", "|\n.pa", "<S-A-Down>", "║\n.pa\n|║"_850},
        {"where the cursor is", "ab|\n", "<Down><Ctrl><C-Alt><C-A-Right>", "ab\n  ─|─"_850},
        {"not out of the text", "|a", "<C-A-Left><C-A-Up>", "|a"},
    };
    RunInMap(kmWordstar, cases);
}

TEST(GeneralKeys, PasteFollowsTheOptions)
{
    GeneralWindow<> window("{ab}|-");
    window.editor.Feeling() = {};
    // With these two options alone, the pasted text is not marked and the old block is no longer
    // shown.
    window.editor.Feeling()[opTypingKeepsBlock] = window.editor.Feeling()[opPersistentBlocks] = true;
    window.editor.ApplyFeeling();
    window.Keys("<C-Ins><S-Ins>");
    EXPECT_EQ(window.Marked(), "abab|-");

    window.editor.SetDefaultFeeling();
    window.editor.ApplyFeeling();
    window.Keys("<S-Ins><End><C-k>c");
    // After the defaults are back, <S-Ins> marks what it pasted. <C-k>c then copies that block to
    // the line end, leaving the marks at the source and the cursor in front of the copy.
    EXPECT_EQ(window.Marked(), "abab{ab}-|ab");
}

TEST(GeneralKeys, ACopyMayLeaveTheBlockAtItsSource)
{
    const EditCase cases[] = {
        {"in front of it", "|- {ab}", "<C-k>c", "|ab- {ab}"},
        {"right behind it", "{ab|}-", "<C-k>c", "{ab|}ab-"},
        {"several lines", "|- {a\nbb}", "<C-k>c", "|a\nbb- {a\nbb}"},
        {"an empty line is no column", "{\n}a|", "<C-k>c", "{\n}a|\n"},
    };
    const ScratchProgram program;
    RunEditCases<Editor>(cases, [](EditorWindow<Editor>& window) {
        // Runs once for each row, so each window has its own answer ready.
        window.answers = {mrYes};
        window.editor.SetDefaultFeeling();
        window.editor.ApplyFeeling();
    });
}

TEST(GeneralKeys, AsksBeforePastingAColumnAsRunningText)
{
    GeneralWindow<> window("|1\n2");
    window.answers = {mrYes};
    window.editor.InsertTextBuffer("ab\r\ncd", true);
    // The two rows went in front of 1 and 2; as running text they would have made a third line.
    EXPECT_EQ(window.Text(), "ab1\ncd2");

    window.editor.InsertTextBuffer("x\r\n", true);
    // "x" with a line end cannot be a column: the editor falls back to stream mode and says so in
    // the last box.
    EXPECT_EQ(window.editor.GetBlockMode(), bmStream);
    ASSERT_EQ(window.boxes.size(), 2U);
    EXPECT_EQ(window.boxes[1].text, window.editor.TextNoColumnNotice());
}

TEST(GeneralKeys, ViewsShowConsecutivePagesAndCloseTogether)
{
    GeneralWindow<> window(NumberedLines(200));
    const Editor& second = window.AddView();
    // One row less than the window shows, so neighbouring pages share a line. With 25 rows a page
    // is 24: the two views start at 1 and 25, and <A-PgDn> moves both by two pages, to 49 and 73.
    const int page = window.editor.VisibleRows() - 1;
    window.Keys("<A-Home><A-PgDn>");
    EXPECT_EQ(window.editor.TopLineNo(), 1 + 2 * page);
    EXPECT_EQ(second.TopLineNo(), 1 + 3 * page);

    // Taken before closing, because `second` refers to an editor that will be gone. The token can
    // still be asked, and RunUntil waits since the view need not go at once.
    const auto secondAlive = second.Lifetime();
    window.Keys("<C-k>d");
    ASSERT_EQ(window.boxes.size(), 1U);
    EXPECT_EQ(window.boxes[0].text, "File has not been changed.");
    EXPECT_TRUE(window.RunUntil([&] { return secondAlive.expired(); }));
}

} // namespace
} // namespace quorvan::test
