// Double clicks, drops, directories and error lines in a window with a real session.
#include "tests/features/features_fixture.h"

namespace quorvan {
namespace {

using test::FeatureWindow;
using testing::StartsWith;

class Names : public testing::Test, public FeatureWindow {
protected:
    using FeatureWindow::Run;
};

TEST_F(Names, ADoubleClickOpensInsertsOrEnters)
{
    const auto file = home.Write("src/deep/my notes");
    Run("dir /s");
    DoubleClickOn("notes");
    AwaitOpened(file);

    Type("cat ");
    DoubleClickOn("deep", ssCtrl);
    Type(" ");
    DoubleClickOn("notes", ssShift);
    EXPECT_EQ(Input(), R"(cat H:\src\deep "H:\src\deep\my notes")");

    Retype("");
    DoubleClickOn("deep", ssShift);
    Await([&] { return History().size() == 3 && editor.GetPromptState(); });
    EXPECT_THAT(History(), testing::ElementsAre("dir /s", R"(cd \src\deep)", "dir"));

    Run("cd /usr");
    DoubleClickOn(R"(H:\src\deep]dir)");
    AwaitOpened(file.parent_path());
    DoubleClickOn(R"(H:\]dir /s)", ssCtrl);
    AwaitDirectory("H:\\");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Names, ADroppedFileGivesItsNameOrItsContents)
{
    home.Write("here", "contents");
    home.Write("sub/there");
    // Both show as ■■.
    home.Write("日本", "nihon");
    home.Write("中文", "zhongwen");
    const struct {
        const char* file; // UTF-8
        TShiftState keys;
        const char* input;
    } cases[] = {
        {R"(H:\here)", 0, "here"},
        {R"(H:\sub\there)", 0, R"(H:\sub\there)"},
        {R"(H:\here)", ssCtrl | ssShift, R"(H:\here)"},
        {R"(H:\here)", ssCtrl, "contents"},
        {R"(H:\sub)", 0, "sub"},
        {R"(H:\日本)", ssCtrl, "nihon"},
        {R"(H:\中文)", ssCtrl, "zhongwen"},
    };
    for (const auto& [file, keys, input] : cases) {
        SCOPED_TRACE(file);
        Retype("");
        EXPECT_TRUE(DropFile(editor, PointAt({editor.OutputEndLine(), 20}), sys::FromUtf8Full(file), keys));
        EXPECT_EQ(Input(), input);
    }
    EXPECT_FALSE(DragFileOver(editor, PointAt(Find("H:")), R"(H:\sub)"));
}

struct HostileName {
    const char* host;
    const char* shown;
};

constexpr HostileName kHostileNames[] = {
    {"a&b", "a&b"},         {"x|y", "x■y"_850},
    {"100%", "100%"},       {"%PATH%", "%PATH%"},
    {"it's", "it's"},       {"my work", "my work"},
    {"größe", "größe"_850}, {"日本", "■■"_850},
    {"q^r", "q^r"},         {"v[1]", "v[1]"},
    {"w]x", "w]x"},         {"-rf", "-rf"},
    {"l\nf", "l■f"_850},    {"Über – Notizen.txt", "Über - Notizen.txt"_850},
    {"a…b", "a...b"},       {"“q”", "■q■"_850},
};

// Whatever else ran would complain, or print something.
TEST_F(Names, HostileNamesReachTheirFiles)
{
    for (int number = 0; const auto& [host, shown] : kHostileNames) {
        SCOPED_TRACE(host);
        const std::string directory = "d" + std::to_string(++number);
        const std::string contents = directory + '\n';
        home.Write(directory + '/' + host, contents);
        Run("cd \\" + directory);

        Keys("cat <Tab>");
        EXPECT_EQ(Run(""), contents);

        for (const char* typed : {"cat ", "cat \""}) {
            Run("dir");
            Type(typed);
            DoubleClickOn(shown, ssShift);
            EXPECT_EQ(Run(""), contents);
        }

        Type("cat ");
        DropFile(editor, PointAt({editor.OutputEndLine(), 30}), "H:\\" + directory + '\\' + shown);
        EXPECT_EQ(Run(""), contents);
    }
}

// The transcript shows `ls` as Linux writes it, with the look-alike of the dash.
TEST_F(Names, ALookAlikeIsFoundAsTheTranscriptShowsIt)
{
    const auto file = home.Write("Über – Notizen.txt", "notes\n");
    home.Write("a.txt", "a\n");
    Run("ls");
    DoubleClickOn("Notizen");
    AwaitOpened(file);

    Type("cat");
    DoubleClickOn("Notizen", ssShift);
    DoubleClickOn("a.txt", ssShift);
    EXPECT_EQ(Input(), "cat \"Über - Notizen.txt\" a.txt"_850);
    EXPECT_EQ(Run(""), "notes\na\n");
    EXPECT_THAT(Run("dir /b"), testing::HasSubstr("Über - Notizen.txt\n"_850));
    EXPECT_TRUE(boxes.empty());
}

// Nothing could bring either of them to a program, so neither is offered.
TEST_F(Names, TwoNamesThatLookAlikeAreListedAndNotTaken)
{
    home.Write("日本語.txt");
    home.Write("中文字.txt");
    Type("cat ■"_850);
    Press(vkTab);
    ASSERT_TRUE(List().Visible());
    EXPECT_THAT(List().Items(), testing::ElementsAre("■■■.txt"_850, "■■■.txt"_850));
    EXPECT_EQ(Hint(), "Names with ■ look alike and cannot be told apart"_850);

    Press(vkDown);
    Press(vkReturn);
    EXPECT_EQ(Input(), "cat ■"_850);
    EXPECT_EQ(Hint(), "Names with ■ look alike and cannot be told apart"_850);

    // A real ■ that a program writes stands for no character in particular.
    Retype("");
    Run("echo ■■■.txt"_850);
    DoubleClickOn("■■■.txt"_850);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_THAT(boxes[0].text, testing::HasSubstr("cannot be told apart"));
}

// Both show as ■■.txt and ■■, and the transcript keeps what each really is.
TEST_F(Names, ANameThatShowsLikeAnotherReachesItsOwnFile)
{
    home.Write("中文/x", "in zhongwen\n");
    home.Write("日本/x", "in nihon\n");
    const std::pair<const char*, const char*> kFiles[] = {
        {"日本.txt", "nihon\n"},
        {"中文.txt", "zhongwen\n"},
    };
    for (const auto& [name, contents] : kFiles)
        home.Write(name, contents);

    for (const auto& [name, contents] : kFiles) {
        SCOPED_TRACE(name);
        Run("ls");
        DoubleClickOnReal(name);
        AwaitOpened(home / name);

        Type("cat ");
        DoubleClickOnReal(name, ssShift);
        EXPECT_EQ(Run(""), contents);

        Type("cat ");
        EXPECT_TRUE(DropFile(editor, PointAt({editor.OutputEndLine(), 20}),
                             sys::FromUtf8Full(std::string("H:\\") + name)));
        EXPECT_EQ(Run(""), contents);
    }

    const auto awaitPromptIn = [&](std::string_view directory) {
        const std::string prompt = "[H:\\" + std::string(directory) + ']';
        Await(
            [&] { return editor.GetPromptState() && sys::ToUtf8(editor.OutputEndLine()->FullText()) == prompt; });
    };
    Run("ls -d */");
    DoubleClickOnReal("中文", ssCtrl);
    awaitPromptIn("中文");
    EXPECT_EQ(Run("cat x"), "in zhongwen\n");

    // The prompt shows it, and leads back into the same one.
    TypeUtf8("cd \\日本");
    Press(vkReturn);
    awaitPromptIn("日本");
    DoubleClickOnReal("H:\\中文", ssCtrl);
    awaitPromptIn("中文");
    EXPECT_EQ(Run("cat x"), "in zhongwen\n");
    EXPECT_TRUE(boxes.empty());
}

// Typed as they are, the first characters tell them apart, and Tab gives the one that was meant.
TEST_F(Names, TabCompletesTheNameThatWasReallyTyped)
{
    home.Write("日本語.txt", "nihongo\n");
    home.Write("中文字.txt", "zhongwen\n");
    home.Write("Документы/Отчёт “2027”.txt", "report\n");
    const std::pair<const char*, const char*> kCases[] = {
        {"cat 日", "nihongo\n"},
        {"cat 中", "zhongwen\n"},
        {"cat Доку", "report\n"},
    };
    for (const auto& [typed, contents] : kCases) {
        SCOPED_TRACE(typed);
        TypeUtf8(typed);
        Press(vkTab);
        if (std::string_view(typed).ends_with("Доку")) {
            EXPECT_EQ(Input(), "cat ■■■■■■■■■\\"_850);
            TypeUtf8("Отч");
            Press(vkTab);
        }
        EXPECT_FALSE(List().Visible());
        EXPECT_EQ(Run(""), contents);
    }
}

TEST_F(Names, ANameStaysDataBehindAnUnfinishedQuoteOrEscape)
{
    home.Write("it's&b");
    home.Write("a&b");
    Run("dir");
    Type("echo '");
    DoubleClickOn("it's&b", ssShift);
    EXPECT_EQ(Run(""), "it's&b\n");

    Run("dir");
    Type("echo ^");
    DoubleClickOn("a&b", ssShift);
    EXPECT_EQ(Run(""), "^a&b\n");
}

TEST_F(Names, AnOldPromptMayHoldABracket)
{
    const auto file = home.Write("a]b/notes");
    Run("cd a]b");
    Run("ls & echo [x]");
    Run("cd \\");
    DoubleClickOn("notes");
    AwaitOpened(file);
    DoubleClickOn("b]ls", ssCtrl);
    AwaitDirectory("H:\\a]b");
}

TEST_F(Names, HostileDirectoriesAreEnteredAndComeBack)
{
    Await([&] { return editor.replayPassed; });
    editor.SetSaveOutputHistory(true);
    SetLanguage(0);
    for (const auto& [host, shown] : kHostileNames) {
        SCOPED_TRACE(host);
        const std::string directory = std::string("H:\\") + shown;
        home.MakeDirectory(host);
        EXPECT_TRUE(DropFile(editor, PointAt({editor.OutputEndLine(), 2}), directory));
        AwaitDirectory(directory);
        editor.WriteDirectoryBatch();

        Run("cd \\ & C:");
        form.SendMsg(WM_FINALSHOW, kFirstPromptShown);
        AwaitDirectory(directory);
        EXPECT_THAT(Tail(), testing::EndsWith("\nmake current: " + directory + "\n\n[" + directory + ']'));
    }
    EXPECT_FALSE(editor.GetStderrOutput());
}

TEST(DirectoryBatch, IsRunAfterTheFirstPrompt)
{
    FeatureWindow window(test::Start::Later);
    window.home.MakeDirectory("my work");
    window.scratch.Write("bin/history_default.cmd", "C:\r\ncd C:\\usr\r\nH:\r\ncd \"H:\\my work\"\r\n");
    window.editor.SetSaveOutputHistory(true);
    window.Show();
    window.AwaitDirectory("H:\\my work");
    EXPECT_EQ(window.editor.Directories().Directory('C'), "\\usr");

    window.Press(vkF5);
    window.AwaitOpened(window.home / "my work");
}

TEST_F(Names, ErrorJumpsFollowACompilerThroughAResize)
{
    const auto source =
        home.Write("src/main.c", "int main(void)\n{\n    return a_name_that_nobody_has_declared;\n}\n");
    Run("cat missing");
    Run("gcc -fsyntax-only -fno-diagnostics-show-caret src/main.c");
    const auto cursorText = [&] { return test::ParagraphText(editor, editor.CursorLine()); };

    for (const int wrapColumn : {90, 40, 120}) {
        SCOPED_TRACE(wrapColumn);
        SetWrapColumn(wrapColumn);
        editor.JumpToPrompt();
        editor.FirstErrorOfCommand();
        EXPECT_THAT(cursorText(), StartsWith("src/main.c: In function"));
        editor.NextErrorLine();
        EXPECT_THAT(cursorText(), StartsWith("src/main.c:3:12: error"));
        for (int i = 0; i < 3; ++i)
            editor.NextErrorLine();
        EXPECT_THAT(cursorText(), StartsWith("src/main.c:3:12: note"));
        for (int i = 0; i < 3; ++i)
            editor.PreviousErrorLine();
        EXPECT_THAT(cursorText(), StartsWith("cat: missing"));
    }

    DoubleClickOn("main.c:3:12: error");
    AwaitOpened(source);

    editor.SetHighlightRightmost(true);
    editor.RepaintAllViews();
    const auto rightmost = [&](std::string_view text) {
        return Pixel(editor, PointAt({Find(text).Line, editor.VisibleCols()}));
    };
    EXPECT_EQ(rightmost("In function"), editor.GetColor(ciStderrMark));
    EXPECT_NE(rightmost("]gcc"), editor.GetColor(ciStderrMark));
}

} // namespace
} // namespace quorvan
