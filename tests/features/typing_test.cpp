// Completion and hints, through the keys of a window with a real session.
#include "tests/features/features_fixture.h"

namespace quorvan {
namespace {

using testing::ElementsAre;

class Typing : public testing::Test, public test::FeatureWindow {
protected:
    using FeatureWindow::Run;

    Typing()
    {
        home.Write("README.TXT", "read me\n");
        home.Write("READ.1ST");
        home.MakeDirectory("reports");
    }

    int CursorBottom() const { return editor.CellToPixel({editor.CursorRow(), 1}).y; }
    TColor HintColor() const { return editor.FHintLabel->Color(); }
};

TEST_F(Typing, TabCompletesOneCandidateAndListsSeveral)
{
    Keys("type readx<Tab>");
    EXPECT_EQ(Input(), "type readx");
    EXPECT_FALSE(List().Visible());

    Keys("<BS>m<Tab> x");
    EXPECT_EQ(Input(), "type README.TXT x");

    Retype("type re");
    Keys("<Tab>");
    ASSERT_TRUE(List().Visible());
    EXPECT_THAT(List().Items(), ElementsAre("READ.1ST", "README.TXT", "reports\\"));
    EXPECT_LT(List().Bounds().top, CursorBottom());
    Keys("<Down><Esc>");
    EXPECT_FALSE(List().Visible());

    Keys("<Tab><Down><Down><CR>");
    EXPECT_FALSE(List().Visible());
    EXPECT_EQ(Input(), "type README.TXT");
    EXPECT_EQ(Run(""), "read me\n");

    Keys("type re<Tab>");
    Click(List(), {List().Width() / 2, List().Height() - List().ItemHeight() / 2});
    EXPECT_EQ(Input(), "type READ.1ST");
    EXPECT_TRUE(editor.Focused());

    Retype("c readm");
    Keys("<Tab>");
    EXPECT_EQ(Input(), "c readm");
}

TEST_F(Typing, TheListOpensUpwardsFromTheBottomOfTheWindow)
{
    Run("seq 100");
    Keys("<Tab>");
    ASSERT_TRUE(List().Visible());
    EXPECT_THAT(List().Items(), testing::Contains(testing::StartsWith("git.exe (c:\\")));
    EXPECT_GT(List().Bottom(), CursorBottom() + editor.FontHeight());
    EXPECT_LT(List().Bounds().top, editor.Height());

    Keys("cd r<BS>");
    EXPECT_FALSE(List().Visible());
    Retype("type re");
    Keys("<Tab><Up><Tab>");
    EXPECT_EQ(Input(), "type reports\\");
}

TEST_F(Typing, AWrappedCommandLineIsHintedAndCompleted)
{
    SetWrapColumn(40);
    const std::string start = "echo " + std::string(25, 'a') + ' ' + std::string(30, 'b') + ' ';
    Type(start + "readm");
    EXPECT_EQ(Hint(), ">| README.TXT");
    Keys("<Tab>!");
    EXPECT_EQ(Input(), start + "README.TXT!");
}

TEST_F(Typing, APauseOpensTheListAndEnterCompletes)
{
    editor.SetListboxAfterXQuarterSeconds(1);
    Type("type rea");
    Await([&] { return List().Visible(); });
    EXPECT_EQ(List().Count(), 2);
    Type("dm");
    editor.PeriodicTick();
    EXPECT_FALSE(List().Visible());
    EXPECT_EQ(Input(), "type readm");

    editor.SetEnterExpands(true);
    EXPECT_EQ(Run(""), "read me\n");
    EXPECT_THAT(History(), ElementsAre("type README.TXT"));
}

TEST_F(Typing, HintsTellHowManyNamesMatch)
{
    constexpr TColor kRed = 0xFF0000;
    constexpr TColor kGreen = 0x90EE90;
    constexpr TColor kYellow = 0xFFFF00;
    const struct {
        const char* typed;
        const char* hint = "";
        TColor color = 0;
    } cases[] = {
        {"type rea", "2", kYellow},
        {"type readm", ">| README.TXT", kGreen},
        {"type readx", "X", kRed},
        {"cd re", ">| reports\\", kGreen},
        {"xqzx", "X", kRed},
        {"q:", "X", kRed},
        {"c:"},
        {"git"},
        {"git "},
        {"q"},
        {"copy 1"},
        {"copy a:"},
        {"c readx"},
        {"cd reports && make"},
    };
    for (const auto& [typed, hint, color] : cases) {
        SCOPED_TRACE(typed);
        Retype(typed);
        EXPECT_EQ(Hint(), hint);
        EXPECT_TRUE(Hint().empty() || HintColor() == color);
    }

    AddView().SetPaleHints(true);
    editor.FOCUS();
    Settle();
    Retype("xqzx");
    EXPECT_EQ(HintColor(), 0xB30000);
    Keys("<Left>");
    EXPECT_EQ(Hint(), "");

    editor.SetFlyOverRed(false);
    Retype("xqzx");
    EXPECT_EQ(Hint(), "");
}

} // namespace
} // namespace quorvan
