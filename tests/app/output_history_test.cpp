/*
 * Runs the whole program in a temporary place, closes it and starts it again, and checks which
 * texts reach the disk and which come back. Two kinds of file are involved: a text saved by the
 * user is UTF-8 with plain line feeds, while the output history, written on closing, is code page
 * 850 with CR LF. A run must end before the next one starts in the same place, hence the inner
 * blocks. The last test checks the directory list by itself.
 */
#include "app/text/directory_list.h"
#include "tests/app/program_fixture.h"

namespace quorvan::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Ends with a line feed, so that tests can append further settings.
constexpr char kHistoryOn[] = "SaveOutputHistory=1\n";
constexpr char kHistoryFile[] = "history_default.txt";

void SaveAs(ProgramRun& run, const std::string& name)
{
    // The answer must be in place before the menu opens the dialog. It stays in the run after this
    // function has returned, so it holds its own copy of the name.
    run.AnswerDialogs<TSaveDialog>([name](TSaveDialog& dialog) {
        dialog.fileName = name;
        return mrOk;
    });
    run.Choose("Session/Save as");
}

TEST(OutputHistory, ComesBackWithItsCommandsWhateverTheTextWasSavedAs)
{
    const ProgramPlace place(kHistoryOn);
    {
        ProgramRun run;
        run.Run("echo one");
        SaveAs(run, "H:\\kept.txt");
        run.Run("echo two");
        run.form.Close();
    }
    // The text was saved before the second command, so "two" can only come back from the history.
    EXPECT_THAT(ReadFile(place.home / "kept.txt"), testing::Not(HasSubstr("two")));

    ProgramRun again;
    EXPECT_THAT(again.Text(), HasSubstr("[H:\\]echo one\none\n\n[H:\\]echo two\ntwo\n"));
    EXPECT_THAT(again.History(), ElementsAre("echo one", "echo two"));
    // Restored output must be as protected from typing as fresh output.
    EXPECT_TRUE(again.editor.IsReadOnlyAt(again.editor.ToLinePos(again.Find("two"))));
}

// What a Linux tool reads, while the history keeps the form that earlier runs have left.
TEST(OutputHistory, TheTextIsSavedAsLinuxTextAndTheHistoryAsBefore)
{
    const ProgramPlace place(kHistoryOn);
    place.home.Write("u.txt", "Grüße ─ 日本\n");
    {
        ProgramRun run;
        run.Run("cat u.txt");
        SaveAs(run, "H:\\saved.txt");
        const std::string saved = ReadFile(place.home / "saved.txt");
        EXPECT_THAT(saved, HasSubstr("[H:\\]cat u.txt\nGrüße ─ 日本\n\n[H:\\]"));
        EXPECT_THAT(saved, testing::Not(HasSubstr("\r")));
        run.Run("echo again");
        // The text has a name by now, so this writes the same file again, in the same form.
        run.Keys("<C-s>");
        EXPECT_THAT(ReadFile(place.home / "saved.txt"), HasSubstr("again\n\n[H:\\]"));
        EXPECT_THAT(ReadFile(place.home / "saved.txt"), testing::Not(HasSubstr("\r")));
        run.form.Close();
    }
    // In code page 850, 81 is "ü", E1 is "ß" and C4 is the line. The literal is split after E1
    // because the "e" would otherwise be read as another hex digit.
    EXPECT_THAT(ReadFile(place.home / kHistoryFile), HasSubstr("Gr\x81\xE1"
                                                               "e \xC4 \xFE\xFE\r\n"));
    ProgramRun again;
    // The two Japanese characters have no place in code page 850, so they come back as squares,
    // although the saved text kept them.
    EXPECT_THAT(again.Text(), HasSubstr("Grüße ─ ■■\n"_850));
}

TEST(OutputHistory, ALongOneStartsAtTheFirstPromptWithinTheLimit)
{
    const ProgramPlace place(kHistoryOn + std::string("OutputHistoryLimit=1\n"));
    ProgramRun run;
    run.Run("seq 1 700");
    run.Run("seq 2 800");
    run.form.Close();
    // The first command goes together with its 700 lines, and the file starts at a prompt instead
    // of somewhere within the numbers.
    EXPECT_THAT(ReadFile(place.home / kHistoryFile), StartsWith("[H:\\]seq 2 800\r\n2\r\n"));
}

// "ðÏ" in code page 850 begins a Word document too, which a file as long as this would be taken for.
TEST(OutputHistory, ComesBackAsItsOwnTextWhenItsFirstOutputBeginsAsAWordDocument)
{
    // Without a limit nothing is cut off, so the file written on closing must begin with the very
    // bytes that were read.
    const ProgramPlace place(kHistoryOn + std::string("LimitOutputHistory=0\n"));
    std::string history = "\xD0\xCF came first\r\n";
    for (int i = 0; i < 300; ++i)
        history += "line " + std::to_string(i) + "\r\n";
    history += "\r\n[H:\\]echo one\r\none\r\n";
    place.home.Write(kHistoryFile, history);
    {
        ProgramRun run;
        EXPECT_FALSE(run.editor.IsMsDoc());
        EXPECT_THAT(run.Text(), StartsWith("\xD0\xCF came first\nline 0\n"));
        EXPECT_THAT(run.Text(), HasSubstr("line 299\n\n[H:\\]echo one\none\n"));
        EXPECT_THAT(run.History(), ElementsAre("echo one"));
        run.form.Close();
        // Loading and closing must not have raised any message.
        EXPECT_THAT(run.BoxTexts(), testing::IsEmpty());
    }
    EXPECT_THAT(ReadFile(place.home / kHistoryFile), StartsWith(history));
}

TEST(OutputHistory, IsWrittenOnlyWhenWanted)
{
    const ProgramPlace place;
    // Both rounds share the place, so the unwanted case has to come first: files written by the
    // other would still be there.
    for (const bool wanted : {false, true}) {
        ProgramRun run;
        run.editor.SetSaveOutputHistory(wanted);
        run.form.Close();
        EXPECT_EQ(exists(place.home / kHistoryFile), wanted);
        EXPECT_EQ(exists(place.programs / "history_default.cmd"), wanted);
    }
}

TEST(OutputHistory, OneThatCouldNotBeReadIsNotOverwritten)
{
    const ProgramPlace place(kHistoryOn);
    // A directory of that name makes reading fail during the start.
    place.home.MakeDirectory(kHistoryFile);
    ProgramRun run;
    // The obstacle is replaced by an ordinary file that could be written, so only the remembered
    // failure can keep its content.
    std::filesystem::remove(place.home / kHistoryFile);
    place.home.Write(kHistoryFile, "precious");
    run.form.Close();
    EXPECT_EQ(ReadFile(place.home / kHistoryFile), "precious");
    EXPECT_THAT(run.BoxTexts(), ElementsAre(HasSubstr("could not be read")));
}

TEST(SaveAs, ProposesAFreshNameAsksBeforeOverwritingAndTellsTheTruth)
{
    const ProgramPlace place;
    place.home.Write("Newtext1.txt", "old");
    ProgramRun run;
    std::string target;
    run.AnswerDialogs<TSaveDialog>([&](TSaveDialog& dialog) {
        // Takes the proposed name and puts the target in its place. Newtext1.txt exists
        // throughout, so the proposal is the same all three times. The target is captured by
        // reference because it changes between the calls.
        EXPECT_EQ(std::exchange(dialog.fileName, target), "Newtext2.txt");
        return mrOk;
    });

    target = "H:\\Newtext1.txt";
    // No answer has been prepared for the question about overwriting, which counts as a refusal.
    EXPECT_FALSE(run.editor.SaveAsDialog());
    EXPECT_EQ(ReadFile(place.home / "Newtext1.txt"), "old");
    run.answers = {mrYes};
    EXPECT_TRUE(run.editor.SaveAsDialog());
    EXPECT_EQ(ReadFile(place.home / "Newtext1.txt"), "\n[H:\\]");

    target = "H:\\missing\\a.txt";
    EXPECT_FALSE(run.editor.SaveAsDialog());
    EXPECT_THAT(run.boxes.back().text, HasSubstr("Error writing"));
    // After a failed write the text keeps its former name, or the next save would go to a file
    // that was never written.
    EXPECT_EQ(run.editor.GetFileName(), "H:\\Newtext1.txt");
}

// The bin starts a new text, which Ctrl+S and the menu's Save ask a name for before they write anything.
TEST(SaveAs, TheBinLeavesANewTextThatNoSaveWritesOverTheLastFile)
{
    const ProgramPlace place(kHistoryOn);
    ProgramRun run;
    run.Run("echo one");
    SaveAs(run, "H:\\t1.txt");
    const std::string saved = ReadFile(place.home / "t1.txt");
    ASSERT_THAT(saved, HasSubstr("one"));

    run.ClickPanel(piDelete);
    // The bin leads to a new prompt, and the next command has to wait for it.
    run.AwaitPrompt();
    run.Run("echo two");
    std::vector<std::string> proposed;
    run.AnswerDialogs<TSaveDialog>([&](TSaveDialog& dialog) {
        proposed.push_back(dialog.fileName);
        return mrCancel;
    });
    run.Keys("<C-s>");
    run.Choose("Session/Save");
    // Both ways of saving ask, and they get the same proposal because the cancelled dialog wrote
    // nothing.
    EXPECT_THAT(proposed, ElementsAre("Newtext1.txt", "Newtext1.txt"));
    EXPECT_EQ(ReadFile(place.home / "t1.txt"), saved);

    run.form.Close();
    // The history does not depend on the text having a name.
    EXPECT_THAT(ReadFile(place.home / kHistoryFile), HasSubstr("two"));
}

TEST(DirectoryList, ShortensLongEntriesAndEndsWhenFull)
{
    const std::string name(31, 'n');
    // The second entry has 3 + 31 + 6 = 40 characters and loses its middle, while the third with
    // 34 stays whole. Two spaces follow each entry.
    EXPECT_EQ(DirectoryList({"C:\\work", "D:\\" + name + "\\parts", "E:\\" + name}),
              "C:\\work  D:(...)\\parts  E:\\" + name + "  ");
    // The long entry does not fit, and the list ends there: "E:\b" is left out although it is
    // short.
    EXPECT_EQ(DirectoryList({"C:\\a", "D:\\" + std::string(250, 'n'), "E:\\b"}), "C:\\a  ");
}

} // namespace
} // namespace quorvan::test
