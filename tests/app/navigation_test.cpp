/*
 * Checks the filter and the three groupings of the command tree on a bare history, then works the
 * navigation window by keys and buttons beside an editor with a prepared transcript. The window
 * asks things of the editor by message: param1 names the request and param2 carries its view or
 * paragraph. Trees are compared as one-line strings. Commands and errors are numbered by
 * paragraph, while the cursor counts lines, so the two drift apart after a wrapped line.
 * NavtreeWidth outlives a window, which is why the fixture resets it.
 */
#include "app/Unit32.h"

#include "editor/genedla.h"
#include "shell/text/command_history.h"
#include "tests/editor/editor_fixture.h"

namespace quorvan::test {
namespace {

// "group=1(child=1,child=2)"
std::string Shown(const std::vector<TOutlineNode>& nodes)
{
    std::vector<std::string> shown;
    for (const TOutlineNode& node : nodes) {
        // A childless node gets no parentheses, so a group that lost its children looks like a
        // command in the result.
        const std::string children = node.children.empty() ? "" : "(" + Shown(node.children) + ")";
        shown.push_back(node.text + "=" + std::to_string(node.data) + children);
    }
    return sys::Join(shown, ",");
}

// "aab" in "aaab" fails at the first position on its third letter and matches only if the search
// starts again one letter further on. Case counts, and "?" needs a character to stand for.
TEST(NavigationFilter, FindsThePatternAnywhere)
{
    const struct {
        const char* name;
        const char* filter;
        bool matches;
    } cases[] = {
        {"", "", true},        {"rmdir x", "dir", true}, {"dir", "d?r", true}, {"DIR", "dir", false},
        {"aaab", "aab", true}, {"dir x", "?ir", true},   {"di", "dir", false}, {"git log -p", "git*-p", true},
    };
    for (const auto& [name, filter, matches] : cases)
        EXPECT_EQ(MatchFilter(name, filter), matches) << name << " by " << filter;
}

TEST(NavigationViews, GroupAndSortTheHistory)
{
    TCommandHistory history;
    history.Add("dir /w", "H:\\b", 1);
    history.Add("dir", "H:\\b", 2);
    history.Add("C:", "H:\\b", 3);
    history.Add("copy a b", "C:\\a]1", 4);
    // Repeats entry 2 after a change of directory. By time it opens a second group, by directory
    // it stays as a second entry, and by command it is merged into =2. With the filter "dir" the
    // copy between them drops out, so the two H:\b groups become one.
    history.Add("dir", "H:\\b", 5);

    const struct {
        TNavigationView view;
        const char* filter;
        const char* tree;
    } cases[] = {
        {nvByTime, "", R"([H:\b]=1(dir /w=1,dir=2,C:=3),[C:\a]1]=4(copy a b=4),[H:\b]=5(dir=5))"},
        {nvByTime, "dir", R"([H:\b]=1(dir /w=1,dir=2,dir=5))"},
        {nvByTime, "\\a", R"([C:\a]1]=4(copy a b=4))"},
        {nvByDirectory, "", R"([C:\a]1]=0(copy a b=4),[H:\b]=0(C:=3,dir=2,dir=5,dir /w=1))"},
        {nvByCommand, "", "copy=0(a b=4),dir=0(=2,/w=1)"},
        {nvByCommand, "H:", ""},
    };
    // The directory is matched too when grouping by time, as "\a" shows, but not when grouping by
    // command, where "H:" finds nothing. The latter view also leaves out the drive change "C:".
    for (const auto& [view, filter, tree] : cases)
        EXPECT_EQ(Shown(CommandTree(history.HistoryFirst(), view, filter)), tree) << view << filter;
}

// Does with the window's requests what the main window's editor does, and notes those that need a session.
struct NavigatedEditor : TGeneralLanguageEditor {
    void ForceFocus(TMessage& message) override
    {
        switch (message.param1) {
        case nrFill:
        case nrFillStderrOnly: Fill(message.param2, message.param1 == nrFillStderrOnly); break;
        case nrJump: JumpToParagraph(*this, message.param2); break;
        case nrChangeDirectory: requests += "cd " + Form32->NavDirectory + ";"; break;
        case nrCopyCommand: requests += "copy " + Form32->NavCommand + ";"; break;
        default: break;
        }
    }

    void LineLeaving(TLine* line, TLine* heir) override
    {
        // The history refers to stderr lines of the transcript, so the link must be cut while the
        // line still exists.
        history.UnlinkLine(line);
        TGeneralLanguageEditor::LineLeaving(line, heir);
    }

    void Fill(int view, bool stderrOnly)
    {
        Form32->FillNavigationTree(*this, history.HistoryFirst(), view, stderrOnly);
    }

    TCommandHistory history;
    // Requests are appended in order, each ended by a semicolon, so one comparison checks their
    // number, order and text.
    std::string requests;
};

class NavigationWindow : public testing::Test, protected EditorWindow<NavigatedEditor> {
protected:
    NavigationWindow()
        : EditorWindow("[H:\\]ls -l\na long ~\nline\n[H:\\]make\nfirst error\nfine\nlast error\n[H:\\]")
    {
        editor.history.Add("ls -l", "H:\\", 1);
        editor.history.Add("make", "H:\\", 3);
        for (const int lineNo : {5, 7}) {
            editor.GetLine(lineNo)->Flags |= lfStderr;
            editor.history.LinkStderrLine(editor.GetLine(lineNo));
        }
    }
    // Closing the window stores its width here, and a width left over would place the window of
    // the next test.
    ~NavigationWindow() override { NavtreeWidth = 0; }

    void Open(bool stderrOnly = false)
    {
        editor.Fill(nvByTime, stderrOnly);
        Settle();
    }

    void PressButton(TButton* button)
    {
        button->Click();
        Settle();
    }

    TLinePos Cursor() const { return {editor.CursorLineNo(), editor.CursorCol()}; }

    tForm32& window = *Create<tForm32>(Application);
};

TEST_F(NavigationWindow, JumpsToCommandsAndErrorLines)
{
    Open();
    Keys("<CR>");
    EXPECT_EQ(Cursor(), (TLinePos{4, 6}));

    PressButton(window.Button1);
    EXPECT_EQ(window.Caption(), "Quorvan Navigation Tree commands with stderr only");
    EXPECT_FALSE(window.ComboBox1->Enabled());
    // "ls -l" has no error lines and drops out, so the group takes its number from "make".
    EXPECT_EQ(Shown(window.Outline1->Nodes()), R"([H:\]=3(make=3(first error=4,last error=6)))");
    Keys("<Up><CR>");
    EXPECT_EQ(Cursor(), (TLinePos{5, 1}));

    PressButton(window.Button1);
    EXPECT_EQ(window.Caption(), "Quorvan Navigation Tree");
}

TEST_F(NavigationWindow, SurvivesTheDeletionOfTheTranscript)
{
    Open(true);
    Load("[H:\\]");
    // The selected error was paragraph 6 of a text that now has a single line, so the jump must
    // cope with a target past the end.
    Keys("<CR>");
    EXPECT_TRUE(IsConsistent(editor));
    EXPECT_EQ(editor.CursorLineNo(), 1);
    Open(true);
    // The command stays although its error lines are gone, because commands are kept apart from
    // the text.
    EXPECT_EQ(Shown(window.Outline1->Nodes()), R"([H:\]=3(make=3))");
}

TEST_F(NavigationWindow, OneButtonChangesTheDirectoryOrCopiesTheWholeCommand)
{
    const std::string longCommand(200, 'x');
    editor.history.Add(longCommand, "H:\\", 7);
    Open();
    // The tree cuts the 200 characters to 150 and three dots, while the copy request below must
    // carry all of them.
    EXPECT_EQ(window.Outline1->SelectedPath().back()->text, longCommand.substr(0, 150) + "...");
    EXPECT_EQ(window.Button4->Caption(), "copy");
    PressButton(window.Button4);
    Keys("<Home>");
    EXPECT_EQ(window.Button4->Caption(), "CD");
    PressButton(window.Button4);

    window.ComboBox1->FOCUS();
    // The last view groups by command, so the filter "ls" leaves a group "ls" with the child "-l".
    // The button copies "ls -l" for the child and, after Home, plain "ls" for the group.
    Keys("<End>");
    window.Edit1->FOCUS();
    Keys("ls");
    PressButton(window.Button4);
    window.Outline1->FOCUS();
    Keys("<Home>");
    PressButton(window.Button4);

    window.Edit1->FOCUS();
    // Nothing matches, so the press that follows must add no request to the four before it.
    Keys("nothing");
    PressButton(window.Button4);
    EXPECT_EQ(editor.requests, "copy " + longCommand + ";cd H:\\;copy ls -l;copy ls;");
}

TEST_F(NavigationWindow, CollapsesThenExpandsAndComesBackWhereItWasClosed)
{
    Open();
    PressButton(window.Button2);
    EXPECT_EQ(window.Outline1->VisibleCount(), 1);
    PressButton(window.Button2);
    // The group and its two commands.
    EXPECT_EQ(window.Outline1->VisibleCount(), 3);

    const TRect place = RectAt(30, 40, 700, 300);
    window.SetBounds(place.left, place.bottom, place.Width(), place.Height());
    Keys("<Esc>");
    ASSERT_FALSE(window.Visible());
    EXPECT_EQ(NavtreeWidth, place.Width());
    // Moves the hidden window away, so that the bounds checked after reopening can only come from
    // what was remembered on closing.
    window.SetBounds(0, 0, 600, 600);
    Open();
    EXPECT_EQ(window.Bounds(), place);
}

} // namespace
} // namespace quorvan::test
