// What the keys of the three maps do, and the cursor, marking and marker commands behind them.
#include "tests/editor/editor_fixture.h"

namespace quorvan::test {
namespace {

// Runs the whole table once per map. A case belongs in a shared table only if its result is the
// same in all the maps listed.
void RunInMaps(std::initializer_list<TKeystrokeMap> maps, std::span<const EditCase> cases)
{
    for (const TKeystrokeMap map : maps) {
        // Case names repeat from map to map, so the trace adds the number of the map to a failure.
        SCOPED_TRACE("key map " + std::to_string(map));
        RunEditCases(cases, [map](auto& window) { window.editor.SetKeystrokeMap(map); });
    }
}

TEST(KeyMaps, AllThreeShareTheBasicKeys)
{
    // Typed digits show where the cursor was between two moves: in "window edges" the 1 lands
    // before the c and leaves the cursor at column 2, so the 2 lands behind the a. A marker keeps
    // its column too, which is why the macro with a prefix returns to "a|b" and gives "ax|xb". A
    // line holds one marker, so setting 3 on it drops 5, and a jump to a marker that is gone
    // leaves the cursor in place. Playing while recording does nothing and is not recorded: the
    // last case types a, then b, and plays one b.
    const EditCase kCases[] = {
        {"arrows", "|ab\ncd", "<Right><Right><Down><Left><Up>", "a|b\ncd"},
        {"line ends", "a|b", "<End>1<Home>2", "2|ab1"},
        {"words", "|one two three", "<C-Right><C-Right><C-Left>", "one |two three"},
        {"text ends", "a\n|b\nc", "<C-End>1<C-Home>2", "2|a\nb\nc1"},
        {"window edges", "a\n|b\nc", "<C-PgDn>1<C-PgUp>2", "a2|\nb\n1c"},
        {"line breaks", "|", "a<CR>b<S-CR>c<Enter>d<S-Enter>", "a\nb\nc\nd\n|"},
        {"tabs", "|", "<Tab>abc<S-Tab>", "        |abc"},
        {"deleting", "x\nab|cd", "<BS><Del><Up><C-y>", "|ad"},
        {"overwriting", "|abc", "<Ins>1<Ins>2", "12|bc"},
        {"blanks", "a|b", "<C-Space><S-Space>", "a  |b"},
        {"undo and redo", "|", "a<CR>b<A-BS><C-A-BS><S-A-BS>", "a\n|"},
        {"clipboard", "|ab", "<S-Right><C-Ins><S-Del><End><S-Ins>", "b{|a}"},
        {"deleting the block", "a{b|}c", "<C-Del>", "a|c"},
        {"marking all", "a|b\nc", "<C-S-/>", "{a|b\nc}"},
        {"unmarking", "{a|b}", "<C-S-\\>", "a|b"},
        {"marking grows and shrinks", "abcd|efgh", "<S-Right><S-Right><S-Right><S-Left>", "abcd{ef|}gh"},
        {"marking turns round", "ab\nc|d\nef", "<S-Down><S-Up><S-Up>", "a{|b\nc}d\nef"},
        {"marking words", "one |two three", "<C-S-Right><C-S-Right><C-S-Left>", "one {two |}three"},
        {"marking to the line ends", "a|b", "<S-End><S-Home>", "{|a}b"},
        {"marking pages", "a\n|b\nc", "<S-PgUp>", "{|a\n}b\nc"},
        {"a marker follows its line", "a\nb|c", "<C-k>3<C-Home><CR><C-q>3", "\na\nb|c"},
        {"a marker is set anew", "|a\nb", "<C-k>0<Down><C-k>0<Up><C-q>0", "a\n|b"},
        {"a line has one marker", "|a\nb", "<C-k>5<C-k>3<Down><C-q>5", "a\n|b"},
        {"a marker goes with its line", "|a\nb\nc", "<C-k>9<C-y><Down><C-q>9", "b\n|c"},
        {"clearing markers", "|a\nb\nc", "<C-k>1<Down><C-k>2<Down><C-u>2<C-q>2x<C-u>u<C-q>1", "a\nb\nx|c"},
        {"a macro", "|a\nb\nc", "<C-S-R>-<C-Space><Home><Down><C-S-R><C-S-P><C-S-P>", "- a\n- b\n|- c"},
        {"a macro with a prefix", "a|b", "<C-k>1<C-S-R><C-q>1x<C-S-R><C-S-P>", "ax|xb"},
        {"a new macro replaces the old", "|", "<C-S-R>a<C-S-R><C-S-R>b<C-S-P><C-S-R><C-S-P>", "abb|"},
    };
    RunInMaps({kmWordstar, kmCua, kmMixed}, kCases);
}

TEST(KeyMaps, WordstarAndMixedShareTheTwoKeyCommands)
{
    // A modifier pressed alone does not use up the prefix, but any other key does: after Esc the b
    // is typed as text. In "deleting", C-t takes "three ", S-BS takes "two ", C-Right passes "four
    // " and C-q y removes "five". In "Alt marks columns" the block is column 2 of both rows, so
    // deleting it leaves "ac" and "df", where a stream block would have joined the lines.
    const EditCase kCases[] = {
        {"second key in any form", "|abc", "<C-k><Shift>B<Right><C-k><Ctrl><C-k>", "{a|}bc"},
        {"another key uses the prefix up", "|", "<C-k><Esc>b", "b|"},
        {"word", "alpha be|ta", "<C-k>t", "alpha {be|ta}"},
        {"word left of a blank", "alpha| beta", "<C-k>t", "{alpha|} beta"},
        {"line", "a|b\nc", "<C-k>l", "{a|b\n}c"},
        {"last line", "a\nb|c", "<C-k>l", "a\n{b|c}"},
        {"hiding", "{a}|", "<C-k>h", "a|"},
        {"showing", "{a}|", "<C-k>h<C-k>h", "{a|}"},
        {"copy, move, delete", "{a}b|c", "<C-k>c<End><C-k>v<C-k>y", "abc|"},
        {"indenting", "{a}|", "<C-k>i<C-k>i<C-k>u", "{| a}"},
        {"case of the block", "{aB}|", "<C-k>m", "{AB|}"},
        {"case of the block, down", "{aB}|", "<C-k>o", "{ab|}"},
        {"case at the cursor", "|ab CD", "<C-k>f<End><C-k>e<Home><C-o>u", "a|B cd"},
        {"block ends", "|a{b}c", "<C-q>k1<C-q>b", "a{|b}1c"},
        {"line ends", "a|b", "<C-q>d1<C-q>s2", "2|ab1"},
        {"text ends", "a\n|b\nc", "<C-q>c1<C-q>r2", "2|a\nb\nc1"},
        {"window edges", "a\n|b\nc", "<C-q>x1<C-q>e2", "a2|\nb\n1c"},
        {"deleting", "one two |three four five", "<C-t><S-BS><C-Right><C-q>y", "one four |"},
        {"splitting and tab", "a|b", "<C-n><Down><Home><C-i>", "a\n        |b"},
        {"incremental search", "|a b", "<C-q>ib", "a |b"},
        {"marker by its digit", "a|b", "<C-k>4<End><C-4>", "a|b"},
        {"Alt marks columns", "a|bc\ndef", "<S-A-Down><S-A-Right><C-Del>", "a|c\ndf"},
        {"Alt marks columns by words", "|ab c\nde f", "<S-Down><C-S-A-Right><C-Del>", "|c\nf"},
        {"column mode", "a{bc\nde}f|", "<C-o>c<C-Del>", "a|c\ndf"},
        {"stream mode", "a{bc\nde}f|", "<C-k>n<C-o>k<C-Del>", "a|f"},
    };
    RunInMaps({kmWordstar, kmMixed}, kCases);
}

TEST(KeyMaps, WordstarHasItsCursorDiamond)
{
    const EditCase kCases[] = {
        {"characters and lines", "|ab\ncd", "<C-d><C-d><C-x><C-s><C-e>", "a|b\ncd"},
        {"words", "|one two three", "<C-f><C-f><C-a>", "one |two three"},
        {"pages", "|a\nb", "<C-c>1<C-r>", "a|\n1b"},
        {"scrolling", "|a\nb", "<C-z><C-z><C-w>", "a\n|b"},
        {"deleting and overwriting", "ab|cd", "<C-h><C-g><C-v>x", "ax|"},
        {"case", "{aB}|", "<C-Up>", "{AB|}"},
        {"incremental search", "|a b", "<C-S-S>b", "a |b"},
        {"Ctrl+Shift+End stays in the column", "a|b\ncd", "<C-S-End>", "a{b\nc|}d"},
        {"Ctrl+Shift+PageUp goes to the start", "ab\nc|d", "<C-S-PgUp>", "{|ab\nc}d"},
    };
    RunInMaps({kmWordstar}, kCases);
}

TEST(KeyMaps, CuaAndMixedShareTheirMarkingAndSearchKeys)
{
    // The last case also shows that a control key without a command inserts no character.
    const EditCase kCases[] = {
        {"Ctrl+Shift+End goes to the end", "a|b\ncd", "<C-S-End>", "a{b\ncd|}"},
        {"Ctrl+Shift+PageUp stays in the column", "ab\nc|d", "<C-S-PgUp>", "a{|b\nc}d"},
        {"indenting", "{a}|", "<A-Right><A-Right><A-Left>", "{| a}"},
        {"incremental search", "|a b", "<C-e>b", "a |b"},
        {"no cursor diamond", "a|b", "<C-a><C-d><C-g><C-h>", "a|b"},
    };
    RunInMaps({kmCua, kmMixed}, kCases);
}

TEST(KeyMaps, CuaKeepsOnlyTheMarkersOfTheTwoKeyCommands)
{
    // C-k and C-q are still prefixes here and swallow the l and the s, which do nothing. C-o is no
    // prefix in this map, so its u is typed, giving "au|b". In the second case C-4 does not jump
    // to the marker, and the cursor stays at the end of the line.
    const EditCase kCases[] = {
        {"no letters after a prefix", "a|b", "<C-k>l<C-q>s<C-o>u", "au|b"},
        {"no marker by its digit", "a|b", "<C-k>4<End><C-4>", "ab|"},
        {"no columns", "a|b", "<S-A-Right>", "a|b"},
        {"Shift+Backspace deletes the line", "a b|\nc", "<S-BS>", "|c"},
        {"indenting", "{a}|", "<C-F8><C-F8><C-F7>", "{| a}"},
        {"case", "{aB}|", "<C-Down>", "{ab|}"},
        {"incremental search", "|a b", "<C-i>b", "a |b"},
    };
    RunInMaps({kmCua}, kCases);
}

TEST(KeyMaps, MixedAddsTheDesktopsKeys)
{
    // In "clipboard" the pasted a becomes the block, C-x cuts just that, and C-v puts it before
    // the remaining "ab". In "undo and redo" the two C-z take back the b and the line break, and
    // C-S-Z brings the line break back.
    const EditCase kCases[] = {
        {"clipboard", "{a}b|", "<C-c><C-v><C-x><Home><C-v>", "{|a}ab"},
        {"undo and redo", "|", "a<CR>b<C-z><C-z><C-S-Z>", "a\n|"},
        {"deleting to the line end", "a|bc", "<C-S-Y>", "a|"},
        {"indenting", "{a}|", "<C-S-I><C-S-I><C-S-U>", "{| a}"},
        {"scrolling", "|a\nb", "<C-Down><C-Up>", "a\n|b"},
    };
    RunInMaps({kmMixed}, kCases);
}

TEST(KeyMaps, DialogsOpenByTheKeysOfEachMap)
{
    // Each dialog adds one word and a blank, in the order of the keys. The Cua row has four
    // commands but three words, because C-k s opens nothing there.
    const std::tuple<TKeystrokeMap, const char*, const char*> kCases[] = {
        {kmWordstar, "<C-q>f<C-q>a<C-k>r<C-k>w<C-k>s", "find replace open save save "},
        {kmCua, "<C-f><C-s><C-r><C-k>s", "find find replace "},
        {kmMixed, "<C-f><C-q>f<C-r><C-q>a<C-s><C-k>s", "find find replace replace save save "},
    };
    for (const auto& [map, keys, expected] : kCases) {
        EditorWindow window;
        std::string opened;
        window.onDialog = [&](TDialog& dialog) {
            // The more special types are asked first: a replace dialog is commonly also a find
            // dialog, and a save dialog an open dialog, so in the other order they would be
            // counted as the general kind.
            opened += dynamic_cast<TReplaceDialog*>(&dialog) ? "replace "
                      : dynamic_cast<TFindDialog*>(&dialog)  ? "find "
                      : dynamic_cast<TSaveDialog*>(&dialog)  ? "save "
                                                             : "open ";
            // Cancelling leaves the document unchanged, so the next command starts from the same
            // empty, untitled state.
            return mrCancel;
        };
        window.editor.SetKeystrokeMap(map);
        window.Keys(keys);
        EXPECT_EQ(opened, expected);
    }
}

TEST(CursorCommands, FollowTheOptions)
{
    const EditCase kCases[] = {
        {"Right wraps", "a|\nb", "<Right>", "a\n|b"},
        {"Right stops at the end", "a\nb|", "<Right>", "a\nb|"},
        {"Left wraps", "a\n|b", "<Left>", "a|\nb"},
        {"Left stops at the start", "|a", "<Left>", "|a"},
        {"marking wraps", "a|\nb", "<S-Right><S-Right>", "a{\nb|}"},
        {"marking wraps back", "a\n|b", "<S-Left>", "a{|\n}b"},
        {"Home goes to the text", "    ab|c", "<Home>", "    |abc"},
        {"and then to the edge", "    ab|c", "<Home><Home><Home>", "|    abc"},
        {"so does marking", "    ab|c", "<S-Home>", "    {|ab}c"},
        {"a move removes the block", "|ab", "<S-Right><Right>", "ab|"},
        {"scrolling keeps it", "a\n|b", "<S-Right><C-z>", "a\n{b|}"},
        {"unless the cursor must follow", "|a\nb", "<S-Right><C-z>", "a\nb|"},
    };
    RunEditCases(kCases, [](auto& window) { window.editor.SetEditOptions(eoCursorWrap | eoSmartHome); });
}

TEST(Macros, BelongToTheDocument)
{
    EditorWindow window;
    window.Keys("<C-S-R>ab<C-S-R>");
    // The new view gets the keys from here on. It has recorded nothing itself, so playing "ab" in
    // it shows that the macro is kept with the document that both views share.
    TEditor& other = window.AddView();
    window.Keys("<C-S-P>");
    EXPECT_EQ(MarkedText(other), "abab|");
}

} // namespace
} // namespace quorvan::test
