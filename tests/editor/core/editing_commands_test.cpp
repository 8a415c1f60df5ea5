// The commands that change lines and blocks.
#include "tests/editor/editor_fixture.h"

namespace quorvan::test {
namespace {

// Parentheses are needed here, since braces would select the constructor that takes a list of
// characters.
std::string Xs(int count)
{
    return std::string(count, 'x');
}

// Afterwards each case is undone, which must give back the text.
void RunAndUndo(std::span<const EditCase> cases, const std::function<void(TEditor&)>& prepare = {})
{
    // Each case gets a window of its own, so no block, marker or undo step reaches the next one.
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow window;
        // An empty function, the default, tests false and is skipped, as calling it would throw.
        // The options are set before Load, so that the block of a case is laid out with its mode
        // already in force.
        if (prepare)
            prepare(window.editor);
        window.Load(row.before);
        // The plain text without the signs for cursor and block. Undoing is measured against this,
        // so it need not bring back the cursor or the block.
        const std::string text = window.Text();
        window.Keys(row.keys);
        EXPECT_EQ(window.Marked(), row.after);
        EXPECT_TRUE(IsConsistent(window.editor));
        // One direction only: an unmodified editor must hold the loaded text, while a modified one
        // may hold the same text again.
        EXPECT_TRUE(window.editor.GetModified() || window.Text() == text);
        // Undoes step by step until the list is empty, so this ends only if each Undo takes a step
        // off the list.
        while (!window.editor.GetUndoList().empty())
            window.editor.Undo();
        EXPECT_EQ(window.Text(), text);
    }
}

TEST(LineCommands, BreakJoinAndDelete)
{
    // In the texts | is the cursor and { } enclose the block. Tab takes its stops from the words
    // of the line above: "two" starts at column 5 and "three" at 10, so two Tabs put nine blanks
    // before the a. Backspace in an indent goes back to the smaller indents above, past empty
    // lines: from 8 to 4 to 2. The last case joins a full line of 255 with an empty one; the
    // cursor cannot stand at column 256 and stays before the last x.
    const EditCase kCases[] = {
        {"Enter indents", "    foo |bar", "<CR>", "    foo\n    |bar"},
        {"Enter in the indent", "    |foo", "<CR>", "\n    |foo"},
        {"Enter on an empty line", "  a\n    |", "<CR>", "  a\n\n  |"},
        {"Enter with no text above", "    |", "<CR>", "\n|"},
        {"Enter carries the block", "  {a|b}c", "<CR>", "  {a\n  |b}c"},
        {"splitting", "  a|b{c}", "<C-n>", "  a|\nb{c}"},
        {"splitting behind the end", "a   |", "<C-n>", "a|\n"},
        {"a line", "a\nb|{b\nc}c", "<C-y>", "a\n{|c}c"},
        {"the last line is emptied", "a\nb|b", "<C-y>", "a\n|"},
        {"to the line end", "{ab|cd}e", "<C-q>y", "{ab|}"},
        {"a word and its blanks", "|one  {two}", "<C-t>", "{|two}"},
        {"blanks", "one|  two", "<C-t>", "one|two"},
        {"a sign", "one|, two", "<C-t>", "one|two"},
        {"the line end and the indent", "one |\n   t{w}o", "<C-t>", "one |t{w}o"},
        {"a word to the left", "one two, |x", "<S-BS>", "one |x"},
        {"no word to the left", "a\n|b", "<S-BS>", "a\n|b"},
        {"Del joins", "a  |\n {b}", "<Del>", "a  | {b}"},
        {"Del at the very end", "a|", "<Del>", "a|"},
        {"Backspace joins", "ab\n|c{d}", "<BS>", "ab|c{d}"},
        {"Backspace at the very start", "|a", "<BS>", "|a"},
        {"Backspace unindents", "  a\n    b\n\n        |c", "<BS><BS>", "  a\n    b\n\n  |c"},
        {"Backspace unindents to the edge", "    a\n  |b", "<BS>", "    a\n|b"},
        {"Backspace behind the end", "a   |", "<BS>", "a  |"},
        {"Tab follows the words above", "one two  three\n|{a}", "<Tab><Tab>", "one two  three\n{         |a}"},
        {"Tab inserts in overwrite mode too", "|a", "<Ins><Tab>", "        |a"},
        {"BackTab stays on a stop", "           |a", "<S-Tab><S-Tab>", "        |   a"},
        {"a run of Del is one step", "|abcd", "<Del><Del><Del><A-BS>", "|abcd"},
        {"joining up to the limit", Xs(255) + "\n|", "<BS>", Xs(254) + "|x"},
    };
    RunAndUndo(kCases);
}

TEST(LineCommands, ReplaceTheBlockWhenAskedTo)
{
    // The cursor stands outside the block in most of these cases, and the key still acts where the
    // block was. Tab in a{b}c removes the b and then fills up with seven blanks from behind the a.
    // Splitting leaves the block alone even with the option set.
    const EditCase kCases[] = {
        {"Enter", "  a{b}c|", "<CR>", "  a\n|c"},
        {"Tab", "a{b}c|", "<Tab>", "a       |c"},
        {"Del", "|a{b}c", "<Del>", "a|c"},
        {"Backspace", "a{b}c|", "<BS>", "a|c"},
        {"paste", "|ab", "<S-Right><C-Ins><S-Left><Right><S-Right><S-Ins>", "aa|"},
        {"but not splitting", "{a}|c", "<C-n>", "{a|}\nc"},
    };
    RunAndUndo(kCases, [](TEditor& editor) { editor.SetEditOptions(eoTypeReplacesBlock); });
}

TEST(BlockCommands, ChangeAStreamBlock)
{
    // Unindenting a stream block takes blanks, so the line "b" keeps its text. A move takes the
    // block out first, which shifts a target behind it on the same line: in "a{bc}d  |" the cursor
    // falls from column 7 to 5. If the block is hidden, the first copy command merely shows it and
    // the second one copies.
    const EditCase kCases[] = {
        {"unindent", "  a{a\nb\n  c}c|", "<C-k>u", " a{|a\nb\n c}c"},
        {"indent spares a line with nothing marked", "a{a\nb\n}c|", "<C-k>i", " a{|a\n b\n}c"},
        {"indent spares a full line", "{" + Xs(255) + "\nb}|", "<C-k>i", "{|" + Xs(255) + "\n b}"},
        {"a hidden block is only shown", "{a}b|", "<C-k>h<C-k>c", "{a}b|"},
        {"and copied the next time", "{a}b|", "<C-k>h<C-k>c<C-k>c", "ab{|a}"},
        {"move into itself", "{a|b}", "<C-k>v", "{a|b}"},
        {"move left", "a|b{cd}e", "<C-k>v", "a{|cd}be"},
        {"move right, behind the end", "a{bc}d  |", "<C-k>v", "ad  {|bc}"},
        {"move to another line", "a{bc}d\ne|f", "<C-k>v", "ad\ne{|bc}f"},
        {"lines, left", "a|b{c\nd}e", "<C-k>v", "a{|c\nd}be"},
        {"lines, right", "a{b\nc}d|e", "<C-k>v", "ad{|b\nc}e"},
        {"lines, up", "1|2\n3\na{b\nc\nd}e", "<C-k>v", "1{|b\nc\nd}2\n3\nae"},
        {"lines, down", "a{b\nc\nd}e\n1|2", "<C-k>v", "ae\n1{|b\nc\nd}2"},
        {"a marker moves along", "{a\n|b\n}c\nd", "<C-k>1<C-End><C-k>v<C-q>1", "c\nd{a\n|b\n}"},
        {"upper case", "a{grüße\nb\nc}d|"_850, "<C-k>m", "a{GRÜßE\nB\nC}d|"_850},
        {"no word at the cursor", "a, |, b", "<C-k>f", "a, |, b"},
        {"toggling stops behind the end", "a|B", "<C-o>u<C-o>u", "ab|"},
    };
    RunAndUndo(kCases);
}

TEST(BlockCommands, ChangeAColumnBlock)
{
    // The corners give the rows and columns. In "{abc|d\ne}" the block is column 1 of both rows,
    // and copying it to column 4 puts an a before the d and fills the short second row with two
    // blanks. Unindenting deletes the character in the first column of the block, blank or not,
    // and an empty row stays empty.
    const EditCase kCases[] = {
        {"unindent takes any character", "a{bcd\n\nef}gh|", "<C-k>u", "a{|cd\n\neg}h"},
        {"indent", "a{bcd\n\nef}gh|", "<C-k>i", "a{| bcd\n\ne }fgh"},
        {"copy", "{abc|d\ne}", "<C-k>c", "abc{|ad\ne  e}"},
        {"move right", "{ab|c\nd}ef", "<C-k>v", "b{|ac\ned}f"},
        {"move down", "{ab\nc}d\n|", "<C-k>v", "b\nd\n{|a\nc}"},
        {"move into itself", "{a|b\ncd}", "<C-k>v", "{a|b\ncd}"},
        {"upper case", "a{bc\nde}f|", "<C-k>m", "a{Bc\ndE}f|"},
        {"all of it is as wide as the longest line", "abc\nd|", "<C-S-/>", "{abc\nd|  }"},
    };
    RunAndUndo(kCases, [](TEditor& editor) { editor.SetBlockMode(bmColumn); });
}

TEST(EditingCommands, RefuseWhatWouldPassTheLastColumn)
{
    // The moves are built so that some resulting line gets 256 characters or more. Moving "\nx" to
    // the front of "abcdef" leaves a second line of 1 + 6 + 249. In the last case the first row of
    // the column block would fit on the empty line, but the second meets 250 characters, and so
    // neither may be moved.
    const std::string message = "Line would be too long.";
    const struct {
        std::string before;
        std::string keys;
        std::string box; // none: a beep
    } kCases[] = {
        {Xs(200) + "|\n" + Xs(55), "<Del>", message},
        {Xs(200) + "|\n" + Xs(55), "<C-t>", message},
        {Xs(200) + "\n|" + Xs(56), "<BS>", message},
        {"{abcdef}\n|" + Xs(250), "<C-k>v", ""},
        {"|abcdef{\nx}" + Xs(249), "<C-k>v", ""},
        {Xs(250) + "{\nx}abcdef|", "<C-k>v", ""},
        {"|\n" + Xs(200) + "{a\nb}" + Xs(200), "<C-k>v", ""},
        {"{a\nb}\n|" + Xs(255), "<C-k>v", ""},
        {"{abcdef\nabcdef}\n|\n" + Xs(250), "<C-o>c<C-k>v", ""},
    };
    for (const auto& [before, keys, box] : kCases) {
        SCOPED_TRACE(keys + " in " + before);
        EditorWindow window(before);
        const std::string marked = window.Marked();
        window.Keys(keys);
        // Text, cursor and block must all be as before, so a refused move may not leave the block
        // taken out and not put back.
        EXPECT_EQ(window.Marked(), marked);
        EXPECT_FALSE(window.editor.GetModified());
        EXPECT_EQ(window.boxes.empty() ? "" : window.boxes.front().text, box);
        // A box and a beep exclude each other: a case that names no box expects one beep, the
        // others none.
        EXPECT_EQ(window.beeps, std::vector<HeardBeep>(box.empty() ? 1 : 0, {1000, 10}));
    }
}

// Blanks that do not fit are not inserted, but the cursor goes to the tab stop all the same.
TEST(EditingCommands, ATabThatDoesNotFitStillMovesTheCursor)
{
    // With 250 characters behind the cursor, eight blanks would make 258, so none go in and the
    // cursor moves to column 9. From column 101 the next stop is 105, and 253 + 4 is again too
    // long. At column 255 there is no further stop, hence no move and no beep.
    const struct {
        std::string before;
        std::string after;
        std::size_t beeps;
    } kCases[] = {
        {"|" + Xs(250), Xs(8) + "|" + Xs(242), 1},
        {Xs(100) + "|" + Xs(153), Xs(104) + "|" + Xs(149), 1},
        {Xs(254) + "|", Xs(254) + "|", 0}, // the last column is its own tab stop
        {Xs(254) + "|x", Xs(254) + "|x", 0},
    };
    for (const auto& [before, after, beeps] : kCases) {
        SCOPED_TRACE(before);
        EditorWindow window(before);
        window.Keys("<Tab>");
        EXPECT_EQ(window.Marked(), after);
        EXPECT_FALSE(window.editor.GetModified());
        EXPECT_EQ(window.beeps, std::vector<HeardBeep>(beeps, {1000, 10}));
    }
}

} // namespace
} // namespace quorvan::test
