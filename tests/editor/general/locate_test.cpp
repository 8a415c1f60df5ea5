/*
 * Checks locating and searching in the general editor: colouring several words at once, jumping
 * between matches, the text the find dialog offers, character codes in search texts and stored
 * settings. LocateColors turns the background colours of the first line into a string of digits,
 * so a test can state the result for a whole line as one literal.
 */
#include "editor/text/search_escapes.h"
#include "platform/toolkit/profile.h"
#include "tests/editor/general_fixture.h"

namespace quorvan::test {
namespace {

// The digit of each column is the number of its locate colour.
std::string LocateColors(TGeneralEditor& editor, const sys::FullText& words)
{
    editor.SetLocateWords(words);
    const TLine* line = editor.GetFirstLine();
    TLineColors colors;
    editor.ColorLocateMatches(line, colors, 1, line->Length());
    std::string digits;
    for (int col = 1; col <= line->Length(); ++col) {
        const int back = colors[col].Back;
        digits += back == ciLocateFirst ? '1' : back == ciLocateSecond ? '2' : back == ciLocateThird ? '3' : '.';
    }
    return digits;
}

TEST(Locate, ColoursEachWordWhateverItsCase)
{
    GeneralWindow<> window("Öl 0001 ab"_850);
    // The fourth word takes the first colour again, so A gives column 9 a 1 while b, the third
    // word, gives column 10 a 3. Of 0001 just the last three digits match.
    EXPECT_EQ(LocateColors(window.editor, sys::FullText("öL;001;b;A"_850)), "11..222.13");
    // The empty word ends the list, so 001 behind it colours nothing.
    EXPECT_EQ(LocateColors(window.editor, sys::FullText("ab;;001")), "........11");
}

TEST(Locate, AWordOfRealCharactersColoursThemAlone)
{
    GeneralWindow<> window("");
    window.editor.AssignLineText(window.editor.GetFirstLine(), sys::FromUtf8Full("日 ■ 中 日 ПРИ"));
    EXPECT_EQ(LocateColors(window.editor, sys::FromUtf8Full("日;■;при")), "1.2...1.333");
}

TEST(Locate, JumpsFromMatchToMatchAndBeepsAtTheEnd)
{
    GeneralWindow<> window("|.abc abc\n\nabc");
    std::vector<TLinePos> visited;
    for (const bool forward : {true, true, true, true, false, false, false}) {
        window.editor.LocateNext("ABC", forward);
        visited.push_back(window.editor.CursorPos());
    }
    // The fourth jump forward and the third backward find nothing: the cursor stays where it was,
    // and each of the two beeps once.
    EXPECT_EQ(visited, (std::vector<TLinePos>{{1, 2}, {1, 6}, {3, 1}, {3, 1}, {1, 6}, {1, 2}, {1, 2}}));
    EXPECT_EQ(window.beeps.size(), 2U);
}

TEST(Locate, TheFindDialogOffersTheWordAtTheCursor)
{
    GeneralWindow<> window("see (ma|in.c) here");
    window.editor.Feeling()[opSearchWordAtCursor] = true;
    window.editor.ApplyFeeling();
    std::string offered;
    window.AnswerDialogs<TFindDialog>([&](TFindDialog& dialog) {
        offered = dialog.findText;
        return mrCancel;
    });
    window.Keys("<C-q>f");
    EXPECT_EQ(offered, "main.c)");
}

TEST(Locate, SearchTextsMayHoldCharacterCodes)
{
    EXPECT_EQ(ExpandSearchEscapes("a^Ib^m^"), "a\tb\r");
    // 321 is taken modulo 256 and gives 65, the letter A. From the malformed #6x on the text stays
    // as it is, even the well-formed #065.
    EXPECT_EQ(ExpandSearchEscapes("#009#321#6x#065"), "\tA#6x#065");
}

TEST(Locate, SearchSettingsComeBackWithTenHistoryEntries)
{
    const GeneralWindow<> window;
    TIniFile profile(window.directory / "quorvan.ini");
    const TScopedValue current(IniFile, &profile);
    TSearchSettings written{.Direction = fdBackward, .Origin = foCursor, .Confirm = true};
    written.FindHistory = sys::SplitLines(NumberedLines(12));
    TGeneralEditor::WriteSearchSettings("Find", written);

    TSearchSettings read{.FindHistory = {"stale"}};
    TGeneralEditor::ReadSearchSettings("Find", read);
    // The first ten of the twelve entries come back, and they replace the stale one instead of
    // joining it.
    EXPECT_EQ(read.FindHistory, sys::SplitLines(NumberedLines(10)));
    EXPECT_TRUE(read.Direction == fdBackward && read.Origin == foCursor && read.Confirm && !read.ReplaceAll);
}

} // namespace
} // namespace quorvan::test
