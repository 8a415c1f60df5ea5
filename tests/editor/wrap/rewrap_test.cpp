#include "editor/text/output_attributes.h"
#include "tests/editor/wrap/wrap_fixture.h"

#include <random>

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;

// The last digit of each character's foreground colour, and "!" behind a line of standard error.
std::string Looks(const TEditor& editor)
{
    std::string looks;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next) {
        for (int col = 1; col <= line->Length(); ++col) {
            int colour = FirstColours(*line).foreground;
            for (const TOutputAttr& attr : line->AttrList())
                colour = attr.column <= col && attr.kind == TOutputAttr::Foreground ? attr.code : colour;
            looks += std::to_string(colour % 10);
        }
        looks += line->Flags & lfStderr ? "!\n" : "\n";
    }
    return looks;
}

testing::AssertionResult ParagraphsMapBothWays(const TWrapEditor& editor)
{
    int paragraph = 1;
    int column = 1;
    for (TLine* line = editor.GetFirstLine(); line; line = line->Next) {
        const TLinePos pos{editor.LineIndex(line), 1};
        if (editor.ParagraphNumber(pos.LineNo) != paragraph || editor.ParagraphColumn({line, 1}) != column ||
            (line->Length() > 0 && editor.LogicalToLinePos(paragraph, column) != pos))
            return testing::AssertionFailure() << "at line " << pos.LineNo;
        column = editor.IsParagraphEnd(line) ? 1 : column + line->Length();
        paragraph += editor.IsParagraphEnd(line) ? 1 : 0;
    }
    if (editor.ParagraphStartPos(paragraph + 1) != TLinePos{1, 1})
        return testing::AssertionFailure() << "beyond the text";
    return testing::AssertionSuccess();
}

// Redoes it all afterwards.
std::optional<std::string> TextWithAllUndone(TEditor& editor)
{
    while (!editor.GetUndoList().empty())
        editor.Undo();
    auto text = editor.GetAllTextBuffer();
    while (!editor.GetRedoList().empty())
        editor.Redo();
    return text;
}

TEST(Rewrap, CarriesPositionsMarkersAndColoursAlong)
{
    const std::string narrow = "plain\none two ~\n{th|ree} six ~\nseven\nlast";
    WrapWindow window(narrow);
    NarrowEditor& editor = window.editor;
    const TLine* const untouched = editor.GetLastLine();
    const TOutputAttr red[] = {{5, TOutputAttr::Foreground, 31}, {8, TOutputAttr::Foreground, 39}};
    const TOutputAttr error[] = {{1, TOutputAttr::Foreground, 38}};
    editor.SetAttrList(editor.GetLine(2), red);
    editor.SetAttrList(editor.GetLine(3), error);
    editor.GetLine(3)->Flags |= lfStderr;
    window.Keys("<Down><C-k>3<Up>");

    editor.WrapAt(30);
    EXPECT_EQ(window.Marked(), "plain\none two {th|ree} six seven\nlast");
    EXPECT_EQ(Looks(editor), "99999\n99991119888888888899999!\n9999\n");
    EXPECT_EQ(editor.GetMarkerPosition(3), (TLinePos{2, 21}));

    editor.WrapAt(10);
    EXPECT_EQ(window.Marked(), narrow);
    EXPECT_EQ(Looks(editor), "99999\n99991119!\n8888888888!\n99999!\n9999\n");
    EXPECT_EQ(editor.GetMarkerPosition(3), (TLinePos{4, 3}));
    EXPECT_EQ(editor.GetLastLine(), untouched);
    EXPECT_FALSE(editor.GetModified());
    EXPECT_TRUE(editor.GetUndoList().empty());
}

TEST(Rewrap, FollowsTheWindowAndKeepsTheCursorOnItsCharacter)
{
    const std::string words = std::string(50, 'a') + " " + std::string(20, 'b');
    WrapWindow window(NumberedLines(40) + "\n" + words + "|");
    window.editor.column = 0;
    const int row = window.editor.CursorRow();

    window.SetSize(60, 25);
    EXPECT_EQ(window.editor.CursorPos(), (TLinePos{42, 21}));
    EXPECT_EQ(window.editor.CursorRow(), row);
    EXPECT_EQ(window.editor.LeftCol(), 1);

    const int rewraps = window.editor.fullRewraps;
    window.SetSize(25, 25);
    EXPECT_EQ(window.editor.fullRewraps, rewraps) << "too narrow to be worth it";
}

TEST(Rewrap, AnotherViewTakesTheWidthAndKeepsItsPlace)
{
    WrapWindow window(std::string(100, 'a') + "|");
    window.editor.WrapAt(0);
    NarrowEditor& view = window.AddView();
    view.column = 0;
    view.GotoPosition({1, 5});

    view.EditorForm()->SetWidth(window.form.Width() * 3 / 2);
    window.Settle();
    EXPECT_EQ(window.form.Width(), view.EditorForm()->Width());
    EXPECT_EQ(window.editor.GetLineCount(), 1);
    EXPECT_EQ(view.CursorPos(), (TLinePos{1, 5}));
    window.editor.FOCUS();
    EXPECT_EQ(window.editor.CursorPos(), (TLinePos{1, 101}));
}

TEST(Rewrap, ALongTextWaitsUntilTheEdgeRests)
{
    WrapWindow window(NumberedLines(20000));
    window.editor.column = window.editor.fullRewraps = 0;
    for (int step = 0; step < 50; ++step) {
        window.form.SetWidth(window.form.Width() - 3);
        window.AdvanceTime(10ms);
    }
    EXPECT_EQ(window.editor.fullRewraps, 0);
    window.AdvanceTime(2s);
    EXPECT_EQ(window.editor.fullRewraps, 1);
}

TEST(Rewrap, SurvivesRandomKeysAndResizes)
{
    const char* const keys[] = {"word ",  "x",        " ",        "averylongwordwithoutanyblank",
                                "<CR>",   "<C-n>",    "<BS>",     "<Del>",
                                "<S-BS>", "<C-t>",    "<C-y>",    "<C-q>y",
                                "<Tab>",  "<Left>",   "<Right>",  "<Up>",
                                "<Down>", "<Home>",   "<End>",    "<PgDn>",
                                "<Ins>",  "<C-k>b",   "<C-k>k",   "<C-k>c",
                                "<C-k>v", "<C-k>y",   "<C-k>i",   "<C-k>1",
                                "<A-BS>", "<S-A-BS>", "<S-Down>", "<C-q>1"};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        WrapWindow window(NumberedLines(70));
        NarrowEditor& editor = window.editor;
        editor.SetUndoLimit(-1);
        auto undone = editor.GetAllTextBuffer();
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            if (random() % 25 == 0) {
                ASSERT_EQ(TextWithAllUndone(editor), undone);
                undone = editor.GetAllTextBuffer();
                editor.column = random() % 2 == 0 ? 0 : 5 + static_cast<int>(random() % 20);
                window.SetSize(20 + static_cast<int>(random() % 100), 2 + static_cast<int>(random() % 20));
                editor.WrapAll();
                ASSERT_EQ(editor.GetAllTextBuffer(), undone);
            } else {
                window.Keys(keys[random() % std::size(keys)]);
            }
            ASSERT_TRUE(IsConsistent(editor));
            ASSERT_TRUE(ParagraphsMapBothWays(editor));
        }
    }
}

} // namespace
} // namespace quorvan::test
