/*
 * Types search and replace commands into an editor window, lets a handler answer their dialogs and
 * compares the text, cursor and block that come out. The handler must be installed before the keys
 * are typed, because the dialog opens while they are handled. Rows of the search and replace
 * tables get a window of their own, so no settings or history leak between them, while the steps
 * of an incremental search share one window and go on from each other. In marked text | is the
 * cursor and { } the block, and at the same column they are written in the order {, |, }.
 */
#include "tests/editor/editor_fixture.h"

namespace quorvan::test {
namespace {

struct SearchCase {
    std::string name;
    std::string before;
    TSearchSettings settings;
    std::string keys; // after the dialog
    std::string after;
};

// The handler runs only when a dialog opens, so it holds its own copy of the settings. A replace
// dialog is a find dialog too, so one handler serves both, and the cast tells whether the fields
// for the new text are there to fill.
void AnswerWith(Seam& seam, const TSearchSettings& settings)
{
    seam.AnswerDialogs<TFindDialog>([settings](TFindDialog& dialog) {
        dialog.findText = settings.FindText;
        dialog.findStandIns = settings.FindStandIns;
        dialog.direction = settings.Direction;
        dialog.origin = settings.Origin;
        dialog.scope = settings.Scope;
        dialog.options = settings.Options;
        if (auto* replace = dynamic_cast<TReplaceDialog*>(&dialog)) {
            replace->replaceText = settings.ReplaceText;
            replace->replaceStandIns = settings.ReplaceStandIns;
            replace->confirm = settings.Confirm;
        }
        // The Replace all button is not a field of the dialog but the result it closes with.
        return settings.ReplaceAll ? mrAll : mrOk;
    });
}

void RunSearchCases(std::string_view dialogKeys, std::span<const SearchCase> cases, TBlockMode mode = bmStream)
{
    for (const SearchCase& row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow window;
        // The mode comes before Load, so that the marks in the text are taken as a block of that
        // mode.
        window.editor.SetBlockMode(mode);
        window.Load(row.before);
        AnswerWith(window, row.settings);
        window.Keys(std::string(dialogKeys) + row.keys);
        EXPECT_EQ(window.Marked(), row.after);
    }
}

// The replacement goes through the whole scope without asking, as Confirm is left out.
TSearchSettings All(std::string from, std::string to, TFindDirection direction = fdForward,
                    TFindScope scope = fsGlobal)
{
    return {.FindText = from, .ReplaceText = to, .Direction = direction, .Scope = scope, .ReplaceAll = true};
}

TEST(Search, FindsByItsSettings)
{
    // Without an Origin the whole scope is searched, so the first row finds GRÜN although the
    // cursor stands behind both words. A forward search leaves the cursor behind the match and a
    // backward one in front of it. From the cursor only whole matches on its far side count: in
    // "ab ab a|b" the cursor cuts the last ab, so the search back stops at the middle one. A match
    // must also lie wholly in the block: of the three in "a{b\nab a}b" only the second does, and
    // the repeat finds no other.
    const SearchCase kCases[] = {
        {"in any case", "GRÜN grün|"_850, {.FindText = "grün"_850}, "", "GRÜN| grün"_850},
        {"in this case", "|Ab ab", {.FindText = "ab", .Options = foMatchCase}, "", "Ab ab|"},
        {"whole words", "|abc cab ab,", {.FindText = "ab", .Options = foWholeWords}, "", "abc cab ab|,"},
        {"whole words backwards",
         "|ab abc",
         {.FindText = "ab", .Direction = fdBackward, .Options = foWholeWords},
         "",
         "|ab abc"},
        {"from the cursor", "ab a|b\nab", {.FindText = "ab", .Origin = foCursor}, "", "ab ab\nab|"},
        {"back from the cursor",
         "ab ab a|b",
         {.FindText = "ab", .Direction = fdBackward, .Origin = foCursor},
         "",
         "ab |ab ab"},
        {"again", "|a\na\na", {.FindText = "a"}, "<C-l>", "a\na|\na"},
        {"again backwards", "|a\na\na", {.FindText = "a", .Direction = fdBackward}, "<C-l>", "a\n|a\na"},
        {"only in the block", "|a{b\nab a}b", {.FindText = "ab", .Scope = fsSelection}, "<C-l>", "a{b\nab| a}b"},
        {"without a block", "|a", {.FindText = "a", .Scope = fsSelection}, "", "|a"},
        {"nothing", "|a", {}, "", "|a"},
        {"a control character", "a{b}|", {.FindText = "\x01", .Scope = fsSelection}, "", "a{b|}"},
    };
    RunSearchCases("<C-q>f", kCases);
}

TSearchSettings Real(std::string_view utf8, TFindOptions options = 0)
{
    sys::FullText text = sys::FromUtf8Full(utf8);
    return {.FindText = text.text, .FindStandIns = text.standIns, .Options = options};
}

// What the dialog was given is what it finds: a stand-in finds only its own character, and a plain character no
// stand-in.
TEST(Search, FindsTheRealCharacters)
{
    struct Case {
        const char* name;
        TSearchSettings settings;
        int column; // of the match, or 0 for none
    };
    // The columns below count displayed characters: 日本 takes 1 and 2, 中文 4 and 5, and the real ■
    // is at 7. The arrow is shown as two characters at 31 and 32, which puts the typed -> at 34.
    const std::string line = "日本 中文 ■ “q” \"q\" Привет привет → -> e";
    const Case cases[] = {
        {"a wide character", Real("中文"), 4},
        {"no other character behind the same ■", Real("日中"), 0},
        {"a typed ■ finds a real one only", Real("■"), 7},
        {"typographic quotes", Real("“q”"), 9},
        {"plain quotes", Real("\"q\""), 13},
        {"either case", Real("ПРИВЕТ"), 17},
        {"this case", Real("привет", foMatchCase), 24},
        {"an arrow", Real("→"), 31},
        {"its look-alike", Real("->"), 34},
        {"a part of a look-alike is no character", Real("-"), 34},
        {"a whole word", Real("Привет", foWholeWords), 17},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EditorWindow window;
        window.Load("");
        window.editor.AssignLineText(window.editor.GetFirstLine(), sys::FromUtf8Full(line));
        AnswerWith(window, test.settings);
        window.Keys("<C-q>f");
        const TBlock found = window.editor.GetFoundText();
        // No match leaves the line of the found block null, and its column means nothing then.
        EXPECT_EQ(found.Begin.Line ? found.Begin.Col : 0, test.column);
    }
}

TEST(Replace, PutsInTheRealCharactersOfTheReplacement)
{
    EditorWindow window;
    window.Load("");
    TLine* line = window.editor.GetFirstLine();
    window.editor.AssignLineText(line, sys::FromUtf8Full("Привет, ■ → мир"));
    TSearchSettings settings = Real("Привет");
    const sys::FullText replacement = sys::FromUtf8Full("Добрый день");
    settings.ReplaceText = replacement.text;
    settings.ReplaceStandIns = replacement.standIns;
    settings.ReplaceAll = true;
    AnswerWith(window, settings);
    window.Keys("<C-q>a");
    EXPECT_EQ(sys::ToUtf8(window.editor.GetFirstLine()->FullText()), "Добрый день, ■ → мир");
}

TEST(Search, HighlightsTheMatchOrSaysThatThereIsNone)
{
    EditorWindow window("one two");
    AnswerWith(window, {.FindText = "two"});
    window.Keys("<C-q>f");
    TLine* line = window.editor.GetFirstLine();
    // The end column is exclusive: two fills columns 5 to 7, so the block ends at 8.
    EXPECT_EQ(window.editor.GetFoundText(), (TBlock{{line, 5}, {line, 8}}));
    // The only match is already behind the cursor, so searching again has nothing to find and must
    // say so.
    window.Keys("<C-l>");
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Search string 'two' not found.");

    AnswerWith(window, {.FindText = "one", .Options = foMatchCase});
    window.Keys("<C-q>f");
    TFindDialog shown;
    // The dialog is copied as it opens and then cancelled, so the copy shows what the searches
    // before it left behind, with the newest text first in the history.
    window.AnswerDialogs<TFindDialog>([&](TFindDialog& dialog) { return shown = dialog, mrCancel; });
    window.Keys("<C-q>f");
    EXPECT_EQ(shown.findText, "one");
    EXPECT_EQ(shown.findHistory, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(shown.options, foMatchCase);
    EXPECT_EQ(shown.helpContext, 15);
}

// The search goes on behind the text just put in, or in front of it when going backwards.
// Otherwise replacing a by aa would find its own result again and never stop.
TEST(Replace, AlwaysEnds)
{
    // With the a behind them the 254 characters fill a line of 255 columns. The cursor can't stand
    // behind the last column, so it ends up in front of the final A instead of behind it.
    const std::string xs(254, 'x');
    const SearchCase kCases[] = {
        {"one", "|a a a", {.FindText = "a", .ReplaceText = "bc"}, "<C-l>", "bc bc| a"},
        {"all, by nothing", "|aaba\na", All("a", ""), "", "b\n|"},
        {"the new text holds the old", "|a a\na", All("a", "aa"), "", "aa aa\naa|"},
        {"the same backwards", "a a\na|", All("a", "aa", fdBackward), "", "|aa aa\naa"},
        {"at the last column", "|" + xs + "a\n" + xs + "a", All("a", "A"), "", xs + "A\n" + xs + "|A"},
        {"the block grows along", "|a {a a} a", All("a", "bab", fdForward, fsSelection), "", "a {bab bab|} a"},
        {"and shrinks along", "|{aa aa} aa", All("aa", "b", fdForward, fsSelection), "", "{b b|} aa"},
        {"undone one by one", "|a a", All("a", "b"), "<A-BS><A-BS>", "b a|"},
    };
    RunSearchCases("<C-q>a", kCases);
}

TEST(Replace, StaysInTheColumnsOfTheBlock)
{
    // The first block covers columns 2 and 3 of each line. Taking out both letters of aaaa moves
    // the one from column 4 into column 2, where it must not be taken for a match, so aa remains.
    // The keys after the dialog remove the block, which is why the results have no braces.
    const SearchCase kCases[] = {
        {"shrinking", "|a{aaa\naaaa\naaa}a", All("a", "", fdForward, fsSelection), "<C-S-\\>", "aa\naa\na|a"},
        {"growing", "|a{aaa\naaa}a", All("a", "bb", fdForward, fsSelection), "<C-S-\\>", "abbbba\nabbbb|a"},
        {"backwards", "|a{aaa\naaa}a", All("a", "bb", fdBackward, fsSelection), "<C-S-\\>", "a|bbbba\nabbbba"},
    };
    RunSearchCases("<C-q>a", kCases, bmColumn);
}

TEST(Replace, BeepsForEachMatchThatDoesNotFit)
{
    // The line has 254 characters and bbb is two longer than a, so either replacement would need
    // 256 columns. Both matches beep and stay, and the search still goes on to the second line.
    const std::string line = "a" + std::string(252, 'x') + "a";
    EditorWindow window(line + "\na");
    AnswerWith(window, All("a", "bbb"));
    window.Keys("<C-q>a");
    EXPECT_EQ(window.Text(), line + "\nbbb");
    EXPECT_EQ(window.beeps, std::vector<HeardBeep>(2, {1000, 10}));
}

TEST(Replace, AsksForEachMatch)
{
    EditorWindow window("a a a a a");
    AnswerWith(window, {.FindText = "a", .ReplaceText = "b", .Confirm = true, .ReplaceAll = true});
    // The answers are used up in order. Cancel at the fourth match ends the whole run with the
    // cursor behind that match, so the fifth is never asked about.
    window.answers = {mrYes, mrNo, mrYes, mrCancel};
    window.Keys("<C-q>a");
    EXPECT_EQ(window.Marked(), "b a b a| a");
    EXPECT_EQ(window.boxes.size(), 4u);
}

TEST(IncrementalSearch, FollowsTheTypedText)
{
    EditorWindow window("|x ab ac acd");
    window.editor.SetCaption("Title");
    // A letter that leads to no match is refused: z changes neither the caption nor the cursor.
    // Backspace returns to where the shorter text was found, down to the start for an empty one. A
    // cursor key ends the search, restores the caption and still moves the cursor, so ac<Right>
    // stops between a and c. The last row repeats a search when no dialog was ever answered, and
    // nothing happens.
    const std::tuple<const char*, const char*, const char*> kSteps[] = {
        {"<C-q>i", "|x ab ac acd", "Search: "}, {"a", "x |ab ac acd", "Search: a"},
        {"cd", "x ab ac |acd", "Search: acd"},  {"z", "x ab ac |acd", "Search: acd"},
        {"<BS>", "x ab |ac acd", "Search: ac"}, {"<BS><BS>", "|x ab ac acd", "Search: "},
        {"ac<Right>", "x ab a|c acd", "Title"}, {"<C-l>", "x ab a|c acd", "Title"},
    };
    for (const auto& [keys, marked, caption] : kSteps) {
        SCOPED_TRACE(keys);
        window.Keys(keys);
        EXPECT_EQ(window.Marked(), marked);
        EXPECT_EQ(window.editor.Caption(), caption);
    }
    EXPECT_TRUE(window.boxes.empty());
}

// 日本 and 中文 both show as ■■, and an arrow as its two characters, which one backspace takes back.
TEST(IncrementalSearch, FindsTypedRealCharactersAlone)
{
    EditorWindow window("|");
    window.editor.AssignLineText(window.editor.GetFirstLine(), sys::FromUtf8Full("x 中文 ■■ 日本 a→b 日本語"));
    window.editor.SetCaption("Title");
    // 日本 is first found at column 9, past the real ■■ at 6, and 語 moves on to 17. The text 日本中
    // occurs nowhere, so 中 is refused. After a the - is refused as well, because the one at column
    // 13 is only half of an arrow.
    const std::tuple<const char*, int, const char*> kSteps[] = {
        {"日本", 9, "Search: ■■"}, {"語", 17, "Search: ■■■"},   {"中", 17, "Search: ■■■"},
        {"<BS>", 9, "Search: ■■"}, {"<BS><BS>", 1, "Search: "}, {"a→", 12, "Search: a->"},
        {"<BS>", 12, "Search: a"}, {"-", 12, "Search: a"},
    };
    window.Keys("<C-q>i");
    for (const auto& [typed, column, caption] : kSteps) {
        SCOPED_TRACE(typed);
        if (typed[0] == '<')
            window.Keys(typed);
        else
            window.TypeUtf8(typed);
        EXPECT_EQ(window.editor.CursorPos().Col, column);
        EXPECT_EQ(window.editor.Caption(), sys::FromUtf8(caption));
    }
}

TEST(IncrementalSearch, KeepsAMatchThatStillFitsWhenGoingBackwards)
{
    EditorWindow window("ab ab x|");
    AnswerWith(window, {.FindText = "x", .Direction = fdBackward});
    // The direction comes from the search before. From the x, a leads back to column 4, and ab
    // still fits there, so the cursor must not go on to the ab at column 1. The z fits nowhere and
    // is dropped.
    window.Keys("<C-q>f<C-q>iabz");
    EXPECT_EQ(window.Marked(), "ab |ab x");
}

} // namespace
} // namespace quorvan::test
