/*
 * Works the program's main window as a user would, by keys, clicks, menus and resizes, and checks
 * what the windows then show. Each test gets a fresh fixture that is at once the place the program
 * runs in and the run itself. Several tests open a second window on the same session, act in one
 * and look at the other, because text, colours and indicators are shared between them.
 */
#include "app/settings/table.h"
#include "tests/app/program_fixture.h"

namespace quorvan::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The order of the bases matters: the place is made before the run and outlives it. Run is brought
// in by name because testing::Test has a Run of its own, which would make the call ambiguous.
class MainWindow : public testing::Test, protected ProgramPlace, protected ProgramRun {
protected:
    static constexpr int kNarrowWindow = 120;
    static constexpr int kRowsAboveTheCursor = 8;

    using ProgramRun::Run;

    std::string CursorText() const { return editor.GetLineText(editor.CursorLineNo()); }
};

TEST_F(MainWindow, EveryControlOfTheTopPanelHasRoomAtTheDefaultSize)
{
    int right = 0;
    for (int item = 0; item < kPanelItemCount; ++item) {
        SCOPED_TRACE(item);
        const TControl& control = Panel(static_cast<TPanelItem>(item));
        EXPECT_TRUE(control.Visible());
        // The exchange compares this control's left edge with the right edge of the one before and
        // then keeps its own. The controls must therefore stand from left to right in the order of
        // TPanelItem, without overlapping.
        EXPECT_GT(control.Left(), std::exchange(right, control.Bounds().right));
        EXPECT_LT(control.Font().TextWidth(control.Caption()), control.Width());
        EXPECT_NE(control.Hint(), "");
    }
    EXPECT_LE(right, 640);
}

TEST_F(MainWindow, IndicatorsSwitchByAClickAndShowInEveryWindow)
{
    const struct {
        TPanelItem item;
        const char* before;
        const char* after;
    } cases[] = {
        {piInsert, "Ins", "Ovrw"},
        {piBlock, "NormBlk", "ColBlk"},
        {piWrap, "Wrap", "Long"},
        {piVio, "vio invis.", "vio vis."},
    };
    const tQuorvanEditor& second = OpenWindow();
    Await([&] { return editor.GetTimerCounter() > 16; });
    for (const auto& [item, before, after] : cases) {
        // Read from the second window before the click, so that the change seen after it is due to
        // the click in the first.
        EXPECT_EQ(second.TopPanel().Control(item).Caption(), before);
        ClickPanel(item);
        EXPECT_EQ(Panel(item).Caption(), after);
        EXPECT_EQ(second.TopPanel().Control(item).Caption(), after);
    }
    // The click on piWrap went from "Wrap" to "Long", and the menu item must have followed.
    EXPECT_FALSE(Menu("Options/Word Wrap").checked);
}

TEST_F(MainWindow, ASecondWindowSharesTheSessionAndClosesWithoutAQuestion)
{
    home.MakeDirectory("src");
    // Writes to the error stream and then waits for input, which keeps the command running while
    // the lights and icons are checked.
    AddScript("slow", "echo oops >&2; read answer");
    tQuorvanEditor& second = OpenWindow();
    EXPECT_EQ(second.Color(), editor.Color());
    EXPECT_EQ(second.TopPanel().Led().LedColor(), lcGreen);

    ASSERT_TRUE(second.Focused());
    Enter("slow");
    AwaitText("oops");
    for (const tQuorvanEditor* window : editor.Windows()) {
        EXPECT_EQ(window->TopPanel().Led().LedColor(), lcRed);
        EXPECT_EQ(window->EditorForm()->IconName(), "icon_quorvan_0r");
        EXPECT_EQ(window->TopPanel().Control(piFirstError).Color(), clRed);
    }
    // The script is still waiting at its read; the prompt has to come back before the next command
    // can be run.
    Keys("<C-z>");
    AwaitPrompt();
    Run("cd src");
    EXPECT_NE(Panel(piFirstError).Color(), clRed);
    EXPECT_EQ(second.BottomPanel().Text(), "H:\\src  ");

    // Leaves a command running on purpose: closing the second window may not ask about it, as the
    // first window still shows the session.
    Enter("cat");
    second.Close();
    Settle();
    EXPECT_THAT(boxes, testing::IsEmpty());
    EXPECT_EQ(editor.Windows().size(), 1U);
}

TEST_F(MainWindow, ColoursAndFontsChangeInEveryWindow)
{
    tQuorvanEditor& second = OpenWindow();
    AnswerDialogs<TColorDialog>([](TColorDialog& dialog) {
        dialog.color = clBlue;
        return mrOk;
    });
    Choose("Options/Background Color");
    // The middle of the window has no text at this point, so the pixel shows the background.
    EXPECT_EQ(Pixel(second, {second.Width() / 2, second.Height() / 2}), clBlue);
    Choose("Options/Invert Color");
    // Inverting exchanges the two colours: the blue background becomes the pen colour, and the
    // former light grey pen the background.
    EXPECT_EQ(second.GETPENCOLOR(), clBlue);
    EXPECT_EQ(second.Color(), clLtGray);
    Choose("Options/Default Colors");
    EXPECT_EQ(second.Color(), clBlack);

    const std::vector<TMenuItem*> fonts = Menu(second, "Options/Select Font").Items();
    const auto checked = std::ranges::find_if(fonts, &TMenuItem::checked);
    ASSERT_THAT((*checked)->caption, testing::StartsWith("11 System VIO"));
    // Indexes count from the entry that was checked at first, the eleventh. Two above it is 9, and
    // Ctrl+D then moves on to 8, which is the number looked for in the font and in the profile.
    checked[-2]->Click();
    Keys("<C-d>");
    EXPECT_TRUE(checked[-3]->checked);
    EXPECT_EQ(editor.Font(), editor.GetEntryFont(8));
    EXPECT_EQ(IniFile->ReadInteger("QUORVAN1", "Fontnr_IBM", 0), 8);
}

TEST_F(MainWindow, SearchMarksColourTheTextOfEveryWindowAndAreJumpedTo)
{
    Run("seq 98 102");
    tQuorvanEditor& second = OpenWindow();
    editor.FOCUS();
    Settle();
    Keys("<C-o>f101");
    EXPECT_EQ(second.GetLocateEdit()->Text(), "101");
    TLineColors colors;
    TLineStyles styles;
    second.ColorLine(Find("101").Line, colors, styles, 1, 4);
    EXPECT_EQ(colors[1].Back, ciLocateFirst);

    // The search text is now "101x", which occurs nowhere, and the field shows that by its colour.
    // The backspace below restores "101", so there is a mark to jump to again.
    Keys("x");
    EXPECT_NE(second.GetLocateEdit()->Color(), clWhite);
    Keys("<BS><Esc>");
    EXPECT_TRUE(editor.Focused());
    ClickPanel(piPreviousMark);
    EXPECT_EQ(CursorText(), "101");
    EXPECT_TRUE(editor.Focused());
}

TEST_F(MainWindow, TheTreeJumpsToErrorsAndSurvivesTheDeleteButton)
{
    AddScript("fails", "echo fine; echo broken >&2");
    Run("fails");
    Run("echo later");
    Keys("<F4><CR>");
    EXPECT_EQ(CursorText(), "broken");

    ClickPanel(piDelete);
    AwaitPrompt();
    EXPECT_THAT(Text(), testing::Not(HasSubstr("broken")));
    // Uses the tree on a transcript whose earlier lines are gone; the cursor must end up on a line
    // that still exists.
    Keys("<F4><CR><F3><CR>");
    EXPECT_LE(editor.CursorLineNo(), editor.GetLineCount());
    Keys("<F3>");
    Form32->Button4->Click();
    Settle();
    // The command can still be fetched from the tree although its output was deleted. Run("") then
    // adds nothing to the input and just enters it.
    EXPECT_EQ(Input(), "echo later");
    EXPECT_EQ(Run(""), "later\n");
}

TEST_F(MainWindow, TheRightmostMarkIsOnErrorLinesAlone)
{
    for (const TSetting& setting : Settings(editor)) {
        if (setting.key == std::string_view("HighlightRightmost"))
            setting.set(editor, 1);
    }
    AddScript("fails", "echo fine; echo broken >&2");
    Run("fails");
    const int last = editor.VisibleCols();
    // Gives the colours of the line that holds the text, up to the last visible column, where the
    // mark is expected.
    const auto colorsOf = [&](std::string_view text) {
        TLineColors colors;
        TLineStyles styles;
        editor.ColorLine(Find(text).Line, colors, styles, 1, last);
        return colors;
    };
    EXPECT_EQ(colorsOf("broken")[last].Back, ciStderrMark);
    const TLineColors normal = colorsOf("fine");
    // On a line of normal output the last column has the same background as the first.
    EXPECT_EQ(normal[last].Back, normal[1].Back);
}

TEST_F(MainWindow, ACommandTypedWhileOutputFlowsIsGivenAtThePrompt)
{
    Enter("seq 1 300000");
    Await([this] { return editor.GetLineCount() > 1000; });
    Keys("ver<CR>");
    // Makes sure that the flood was still running when "ver" was typed; otherwise the test would
    // show nothing.
    ASSERT_TRUE(editor.CommandRunning());
    AwaitText("[H:\\]ver\nQuorvan command processor");
    AwaitPrompt();
    EXPECT_EQ(Input(), "");
    Keys("<Up>");
    EXPECT_EQ(Input(), "ver");
    Keys("<F3>");
    // One session gives one root node, with the commands below it in the order they were given.
    ASSERT_EQ(Form32->Outline1->Nodes().size(), 1);
    std::vector<std::string> listed;
    for (const TOutlineNode& node : Form32->Outline1->Nodes().front().children)
        listed.push_back(node.text);
    EXPECT_THAT(listed, ElementsAre("seq 1 300000", "ver"));
}

TEST_F(MainWindow, MenuItemsFollowTheBlockAndTheClipboard)
{
    Run("echo alpha-beta gamma");
    EXPECT_FALSE(Menu("Copy").enabled);
    EXPECT_FALSE(Menu("Paste").enabled);

    editor.GotoPosition(editor.ToLinePos(Find("beta")));
    // The hyphen belongs to the word, so a position in "beta" selects "alpha-beta".
    editor.SelectWordAt(editor.CursorPos());
    Choose("Copy");
    Keys("<Esc>");
    Choose("Paste");
    EXPECT_EQ(Input(), "alpha-beta");

    FindItem(form.SystemMenu(), "Copy All")->Click();
    EXPECT_THAT(*Clipboard.Text(), HasSubstr("gamma\r\n"));
}

TEST_F(MainWindow, PanelsAtTheEdgeComeAndGoWithoutMovingTheCursor)
{
    Run("seq 1 100");
    const TLinePos cursor = editor.CursorPos();
    editor.SetTopPanelVisibility(pvNearEdge);
    // y counts up from the lower edge, so 470 is near the top and 5 near the bottom. The moves to
    // 200 check that both panels stay away from the edges, and go again.
    const struct {
        int y;
        bool top;
        bool bottom;
    } moves[] = {{200, false, false}, {470, true, false}, {200, false, false}, {5, false, true}};
    for (const auto& [y, top, bottom] : moves) {
        MouseMove(editor, {100, y});
        EXPECT_EQ(editor.TopPanel().Visible(), top) << y;
        EXPECT_EQ(editor.BottomPanel().Visible(), bottom) << y;
        EXPECT_EQ(editor.CursorPos(), cursor);
    }
}

// A window that has missed a change of font has the text re-wrapped at its next resize, which a panel brings, and
// the lines that its top and its cursor stood on go.
TEST_F(MainWindow, APanelThatReWrapsTheTextLeavesTheTopAndTheCursorOnTheirText)
{
    Run("seq -f 'line %g of a text that wraps at forty columns' 1 30");
    tQuorvanEditor& second = OpenWindow();
    editor.SetTopPanelVisibility(pvNearEdge);
    form.SetWidth(kNarrowWindow); // too narrow to re-wrap, so the other window keeps its width
    second.SelectNextFont();
    Settle();
    TLine* top = second.GetLine(second.CursorLineNo() - kRowsAboveTheCursor);
    // Moves down to a line that continues a paragraph. Its start depends on where the text was
    // wrapped, so the line itself will not outlast the re-wrap.
    while (second.IsParagraphEnd(top->Prev()))
        top = top->Next();
    second.SetTopLine(top);
    // Paragraph and column within it stay the same when the text is re-wrapped, unlike line
    // numbers and TLine pointers. Both places are therefore taken in this form before the mouse
    // brings the panel.
    const auto logical = [&](TTextPos pos) {
        return std::pair(second.ParagraphNumber(second.LineIndex(pos.Line)), second.ParagraphColumn(pos));
    };
    const auto topText = logical({second.TopLine(), 1});
    const auto cursorText = logical({second.CursorLine(), second.CursorCol()});
    const int lines = second.GetLineCount();

    MouseMove(second, {second.Width() / 2, 1});
    ASSERT_TRUE(second.BottomPanel().Visible());
    ASSERT_NE(second.GetLineCount(), lines) << "the text was not re-wrapped";
    // The old top text is looked up in the new lines, and the line that now holds it must be the
    // top one.
    EXPECT_EQ(second.LogicalToLinePos(topText.first, topText.second).LineNo, second.TopLineNo());
    EXPECT_EQ(logical({second.CursorLine(), second.CursorCol()}), cursorText);
}

TEST_F(MainWindow, StatisticsCountTheBlockOrTheText)
{
    AddScript("words", "echo 'abc  def'; echo .pa");
    Run("words");
    // The block runs from "bc" to the end of ".pa". Its 7 characters are "bc  def" with both
    // blanks, its 2 words "bc" and "def"; the line ".pa" counts as a line and a paragraph but adds
    // no characters or words.
    editor.MarkBlock({Find("bc"), {Find(".pa").Line, 4}});
    Keys("<C-o>z");
    editor.UnmarkBlock();
    Keys("<C-o>z");
    EXPECT_THAT(BoxTexts(), ElementsAre("Marked block has got 7 characters, 2 words 2 lines, 2 paragraphs.",
                                        "Document has got 23 characters, 5 words 6 lines, 6 paragraphs."));
}

// The lines are counted as the window breaks them, also while it is still re-wrapping them.
TEST_F(MainWindow, StatisticsCountTheLinesOfTheNewWidth)
{
    Run("seq -f 'line %g of the flood, long enough to be wrapped at a narrow window edge' 1 2000");
    // With no time for a slice, the re-wrap is still under way after Settle, as the assertion
    // below makes sure. The first count is then taken in the middle of it, the second after its
    // end, and both must agree.
    editor.rewrapSliceTime = std::chrono::nanoseconds(0);
    form.SetWidth(form.Width() / 2);
    Settle();
    ASSERT_TRUE(editor.RewrapPending());
    Keys("<C-o>z");
    Await([&] { return !editor.RewrapPending(); });
    Keys("<C-o>z");
    ASSERT_EQ(BoxTexts().size(), 2U);
    EXPECT_EQ(BoxTexts()[0], BoxTexts()[1]);
}

TEST_F(MainWindow, HelpAndFindSettingsAreWired)
{
    Choose("Help/Top Panel");
    EXPECT_THAT(HelpText(), testing::StartsWith("The top panel"));

    AnswerDialogs<TFindDialog>([](TFindDialog& dialog) {
        dialog.findText = "H:";
        return mrOk;
    });
    Choose("Search/Find");
    // The text searched for last stands first in the saved list.
    EXPECT_EQ(IniFile->ReadString("Find", "FindHist_0", ""), "H:");
}

} // namespace
} // namespace quorvan::test
