/*
 * Covers what surrounds the text in a general editor: caption, pointer, wrapping, colours and
 * stored options. Most tests set one property and read back what follows from it, in the same
 * editor or in a second view. Colours are compared as the indices that ColorLine fills in for each
 * column, so the numbers in those tests are places in the colour table and not colour values.
 */
#include "platform/toolkit/profile.h"
#include "platform/toolkit/widgets.h"
#include "tests/editor/general_fixture.h"

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;

// Records the caption calls in order instead of carrying them out: F for a full update, c for a
// short one, M for the minimized caption. The using lines make two members accessible to the
// tests.
struct WatchedEditor : TGeneralLanguageEditor {
    void UpdateCaption(bool full) override { captions += full ? 'F' : 'c'; }
    void SetMinimizedCaption() override { captions += 'M'; }

    using TGeneralEditor::foShowControlCodes;
    using TGeneralEditor::FShowWrapMarks;
    std::string captions;
};

// The foreground or background index of each column.
std::vector<int> Colors(TEditor& editor, int lineNo, std::uint8_t TColorPair::*which, int fromCol, int toCol)
{
    TLineColors colors{};
    TLineStyles styles{};
    editor.ColorLine(editor.GetLine(lineNo), colors, styles, fromCol, toCol);
    std::vector<int> indices;
    // Columns count from 1 and `toCol` is included, so 2 to 6 gives five indices.
    for (int col = fromCol; col <= toCol; ++col)
        indices.push_back(colors[col].*which);
    return indices;
}

TEST(GeneralEditor, TheHeartbeatKeepsTheCaptionUpToDate)
{
    GeneralWindow<WatchedEditor> window;
    window.editor.SetupShow();
    // Drops what creating and showing the window has recorded, so the string starts with the first
    // tick.
    window.editor.captions.clear();
    window.AdvanceTime(750ms);
    // 750 ms make three ticks, one every 250 ms, and each leaves a c.
    EXPECT_EQ(window.editor.TimerTicks(), 3);
    window.form.SetWindowState(wsMinimized);
    window.AdvanceTime(500ms);
    window.form.SetWindowState(wsNormal);
    window.AdvanceTime(250ms);
    EXPECT_EQ(window.editor.captions, "cccMccF");
}

TEST(GeneralEditor, TheHourglassGivesWayToThePointerBeforeIt)
{
    GeneralWindow window;
    window.editor.SetCursor(crArrow);
    window.editor.SetCursor(crHourGlass);
    // crDefault takes back the hourglass and not the arrow set before it; a plain assignment would
    // end with crDefault.
    window.editor.SetCursor(crDefault);
    EXPECT_EQ(window.editor.Cursor(), crArrow);
}

TEST(GeneralEditor, WrapsAtTheWindowOnlyWhenAskedTo)
{
    GeneralWindow<> window(std::string(200, 'x'));
    window.editor.SetWrapAtWindow(true);
    EXPECT_EQ(window.editor.GetLineCount(), 3);
    EXPECT_FALSE(window.editor.BottomScrollbar->Visible());
    window.editor.SetWrapAtWindow(false);
    EXPECT_EQ(window.editor.GetLineCount(), 1);
    // Without wrapping at the window, lines may run to column 250, so the 200 characters fit into
    // one again and the scrollbar is needed to reach them.
    EXPECT_EQ(window.editor.WrapColumn(), 250);
    EXPECT_TRUE(window.editor.BottomScrollbar->Visible());
}

// Scrolling right takes the cursor along, behind the end of its short line. Wrapped, the text fits the window,
// which must show it from its first column again.
TEST(GeneralEditor, WrappingBringsBackTheTextThatWasScrolledAway)
{
    GeneralWindow<> window("short\n" + std::string(200, 'x'));
    TGeneralLanguageEditor& editor = window.editor;
    editor.SetWrapAtWindow(false);
    editor.BottomScrollbar->Scroll(scHorzTrack, 200);
    // Makes sure that the scrolling worked; without it the checks below would hold even if
    // wrapping moved nothing.
    ASSERT_GT(editor.LeftCol(), editor.CursorLine()->Length());

    editor.SetWrapAtWindow(true);
    EXPECT_FALSE(editor.BottomScrollbar->Visible());
    EXPECT_EQ(editor.LeftCol(), 1);
    // Column 6 is right behind the five letters of "short": the cursor is pulled back from the
    // blank space.
    EXPECT_EQ(editor.CursorPos(), (TLinePos{1, 6}));
    EXPECT_EQ(editor.CellToLinePos({1, 1}), (TLinePos{1, 1}));
}

TEST(GeneralEditor, TakesPathsApart)
{
    EXPECT_EQ(DirectoryOf("C:\\a\\b.txt"), "C:\\a");
    EXPECT_EQ(FileNameOf("C:\\a\\b.txt"), "b.txt");
    // Nothing follows the last backslash, so the name is empty. In the same way an empty name
    // below gives the program directory itself, and a name that has a directory of its own is left
    // as it is.
    EXPECT_EQ(FileNameOf("C:\\a\\"), "");
    EXPECT_EQ(InProgramDirectory(""), ProgramDirectory());
    EXPECT_EQ(InProgramDirectory("a\\b"), "a\\b");
}

TEST(GeneralColours, DefaultsFollowTheBackgroundInAllEditors)
{
    GeneralWindow window;
    TGeneralEditor& other = window.AddView();
    // Reads from the second view, while the background is set in the first, so the test also shows
    // that the colours are shared.
    const auto backgrounds = [&] {
        return std::vector{other.GetColor(13), other.GetColor(14), other.GetColor(15), other.GetColor(16)};
    };
    EXPECT_EQ(backgrounds(), (std::vector<TColor>{0xBFFFFF, 0xB1F3B1, 0xFFDF4C, 0xFFA5FF}));
    window.editor.SetBackColor(clLtGray);
    // Each default moves by one amount in all three channels: 0xBFFFFF less 0x16 in each is
    // 0xA9E9E9, and the other three lose 0x0D in each.
    EXPECT_EQ(backgrounds(), (std::vector<TColor>{0xA9E9E9, 0xA4E6A4, 0xF2D23F, 0xF298F2}));

    other.SwapColors();
    EXPECT_EQ((std::vector{other.GetColor(0), other.GetColor(1), other.GetColor(2), other.GetColor(3)}),
              (std::vector{clWhite, clBlack, clBlack, clWhite}));
}

TEST(GeneralColours, ATagGoesOnOverASoftBreakOnly)
{
    GeneralWindow<> window("<a ~\nb='c'\nd>");
    window.editor.SetFileName("page.Htm");
    window.editor.IsHtmlFile();
    EXPECT_EQ(Colors(window.editor, 2, &TColorPair::Fore, 2, 6), (std::vector{40, 41, 41, 41, 0}));
    EXPECT_EQ(Colors(window.editor, 3, &TColorPair::Fore, 1, 2), (std::vector{0, 0}));
}

TEST(GeneralColours, MarksBreaksControlCodesAndTheCursor)
{
    GeneralWindow<WatchedEditor> window("a\tb ~\nc|d~\ne\nf");
    WatchedEditor& editor = window.editor;
    editor.FShowWrapMarks = editor.foShowControlCodes = true;
    // The tab in column 2 gets 45. Column 3 gets 11: it holds the last letter before the blank at
    // the soft break.
    EXPECT_EQ(Colors(editor, 1, &TColorPair::Back, 1, 3), (std::vector{1, 45, 11}));
    std::string shown = editor.GetLineText(1);
    editor.TranslateDisplayText(editor.GetLine(1), shown);
    // The tab, byte 9, appears as the ninth letter, I. Only the copy in `shown` is changed.
    EXPECT_EQ(shown, "aIb ");

    editor.SetCursorCross(true);
    EXPECT_EQ(Colors(editor, 2, &TColorPair::Back, 1, 6), (std::vector{13, 13, 13, 13, 1, 12}));
    EXPECT_EQ(Colors(editor, 3, &TColorPair::Back, 1, 3), (std::vector{1, 13, 10}));
    EXPECT_EQ(Colors(editor, 4, &TColorPair::Back, 1, 3), (std::vector{1, 1, 10}));
}

TEST(EditorOptions, AreStoredAndApplied)
{
    GeneralWindow window;
    TGeneralLanguageEditor& editor = window.editor;
    TIniFile profile(InProgramDirectory("quorvan.ini"));
    // The editor reads and writes its options through the global IniFile, which points to the
    // local profile until the end of the test.
    const TScopedValue settings(IniFile, &profile);
    editor.SetDefaultFeeling();
    editor.WriteFeeling("S");
    EXPECT_EQ(profile.ReadString("S", "FeelingArray", ""), "XOXXXXXOXOOOOOOOO");

    profile.WriteString("S", "FeelingArray", "OxO");
    editor.ReadFeeling("S");
    // The three stored letters replace the first three options, and a small x counts as X. The
    // other fourteen stay as the defaults set them.
    EXPECT_EQ(FeelingToText(editor.Feeling()), "OXOXXXXOXOOOOOOOO");
    EXPECT_EQ(editor.GetCaretStyle(), csVerticalBar);
    EXPECT_TRUE(editor.HasEditOption(eoSwapCaretShape) && !editor.TypeReplacesBlock());

    editor.ReadFeeling("Missing");
    // A section that is missing clears the options and does not bring back the defaults.
    EXPECT_EQ(editor.Feeling(), TFeelingArray{});
    EXPECT_TRUE(editor.TypeReplacesBlock() && !editor.HasEditOption(eoPersistentBlocks | eoBackup));
}

TEST(EditorOptions, GoThroughACheckListInTheCurrentLanguage)
{
    GeneralWindow window;
    TCheckListBox& list = *Create<TCheckListBox>(&window.form);
    SetLanguage(kGerman);
    FeelingListFill(list);
    EXPECT_EQ(list.Items()[opMarkAfterPaste], "Block markieren nach Einfügen"_850);
    SetLanguage(2);
    FeelingListFill(list);
    EXPECT_EQ(list.Items()[opMarkAfterPaste], "mark block after paste");

    TFeelingArray options{true, true};
    FeelingToCheckList(options, list);
    // A grayed box reads back as off, so of the two options only the first is left.
    list.SetState(1, cbGrayed);
    FeelingFromCheckList(options, list);
    EXPECT_EQ(options, TFeelingArray{true});
}

} // namespace
} // namespace quorvan::test
