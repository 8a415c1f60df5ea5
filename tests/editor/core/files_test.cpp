/*
 * Checks loading, saving, backups, block files and automatic saving against real files in a
 * scratch home directory, which the editor reaches as drive H:. A test writes a file there, lets
 * the editor load or change it by method or key, and then compares the raw bytes on disk. File
 * dialogs are answered by a handler and message boxes from a queue of answers, both of which must
 * be set before the key or call that opens them. Return value, file contents, document name and
 * modified flag are checked separately, because they do not always change together.
 */
#include "tests/editor/editor_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/scratch.h"

namespace quorvan::test {
namespace {

namespace fs = std::filesystem;

// The order of the members matters: the home directory is made before the window and removed after
// it, and the editor reference binds to a window that already exists.
class EditorFiles : public testing::Test {
protected:
    // The handler outlives this call, so it holds its own copy of the name. The comma sets the
    // name first and then returns mrOk.
    void Choose(const std::string& name)
    {
        window.AnswerDialogs<TFileDialog>([name](TFileDialog& dialog) { return dialog.fileName = name, mrOk; });
    }
    std::string Contents(const std::string& name) const { return ReadFile(user.home / name); }
    std::string LastBox() const { return window.boxes.empty() ? "" : window.boxes.back().text; }

    ScratchUser user;
    EditorWindow<> window;
    TEditor& editor = window.editor;
};

TEST_F(EditorFiles, MakeTheRoundTripInEveryEncoding)
{
    // The same word in code page 850, in the ANSI set and in UTF-8. The ANSI literal is cut in two
    // because a hex escape takes all hex digits that follow, and the e would become part of \xDF.
    const struct {
        bool ansi;
        bool utf8;
        std::string bytes;
    } kEncodings[] = {{false, false, "Größe\r\n\r\n"_850},
                      {true, false,
                       "Gr\xF6\xDF"
                       "e\r\n\r\n"},
                      {false, true, "Größe\r\n\r\n"}};
    for (const auto& [ansi, utf8, bytes] : kEncodings) {
        for (const bool ansiDisplay : {false, true}) {
            SCOPED_TRACE(testing::Message() << ansi << utf8 << ansiDisplay);
            user.home.Write("in.txt", bytes);
            window.Load("");
            editor.SetAnsiFile(ansi);
            editor.SetUtf8File(utf8);
            editor.SetAnsiDisplay(ansiDisplay);
            ASSERT_TRUE(editor.LoadFromFile("H:\\in.txt"));
            // The text comes in the charset of the display, so it is turned back before comparing;
            // one expected value then serves both settings of ansiDisplay.
            EXPECT_EQ(editor.FromDisplayCharset(window.Marked()), "|Größe\n\n"_850);
            EXPECT_FALSE(editor.GetModified());
            ASSERT_TRUE(editor.SaveToFile("H:\\out.txt"));
            EXPECT_EQ(Contents("out.txt"), bytes);
        }
    }
}

TEST_F(EditorFiles, MixedLineEndsAndLongLinesLoseNothing)
{
    // The a, b and c lines end in LF, CRLF and CR, and all are saved with CRLF. The line one
    // character over the limit is broken there, so the y gets its own line. The last line had no
    // end and gets none.
    const std::string full(kMaxLineLength, 'x');
    user.home.Write("a.txt", "a\nb\r\nc\r" + full + "y\n" + full);
    editor.LoadFromFile("H:\\a.txt");
    window.Keys("<C-k>s");
    EXPECT_EQ(Contents("a.txt"), "a\r\nb\r\nc\r\n" + full + "\r\ny\r\n" + full);
}

TEST_F(EditorFiles, AMissingFileGivesItsNameToAnEmptyDocument)
{
    // False for the missing file, yet the document takes the name, with the ".." resolved.
    EXPECT_FALSE(editor.LoadFromFile("H:\\src\\..\\new.txt"));
    EXPECT_EQ(editor.GetFileName(), "H:\\new.txt");
    EXPECT_TRUE(editor.Save());
    EXPECT_EQ(fs::file_size(user.home / "new.txt"), 0u);
    EXPECT_FALSE(fs::exists(user.home / "new.bak"));
    EXPECT_TRUE(window.boxes.empty());

    // The file exists by now, so it is the read-only state that makes this load fail.
    editor.SetReadOnly(true);
    EXPECT_FALSE(editor.LoadFromFile("H:\\new.txt"));
}

TEST_F(EditorFiles, SavingKeepsABackupTheLinkAndThePermissions)
{
    fs::permissions(user.home.Write("real.txt", "old"), fs::perms::owner_all);
    fs::create_symlink("real.txt", user.home / "notes.txt");
    // The backup name is already a link to another file. The backup must replace the link and not
    // write through it, or other.txt would be lost.
    fs::create_symlink(user.home.Write("other.txt", "other"), user.home / "notes.bak");
    editor.LoadFromFile("H:\\notes.txt");
    window.Keys("1<C-k>s");
    // With this option .bak is added to the whole name, so the second save leaves its backup in
    // notes.txt.bak and the first one stays in notes.bak.
    editor.SetEditOption(eoBackupAppend, true);
    window.Keys("2<C-k>s");

    EXPECT_EQ(Contents("real.txt"), "12old");
    EXPECT_EQ(Contents("notes.bak"), "old");
    EXPECT_EQ(Contents("notes.txt.bak"), "1old");
    EXPECT_EQ(Contents("other.txt"), "other");
    EXPECT_TRUE(fs::is_symlink(user.home / "notes.txt"));
    for (const char* name : {"real.txt", "notes.bak"})
        EXPECT_EQ(fs::status(user.home / name).permissions(), fs::perms::owner_all) << name;

    EXPECT_FALSE(editor.GetModified());
    // Undoing past the saved state makes the text differ from the file, which counts as a
    // modification.
    window.Keys("<A-BS>");
    EXPECT_TRUE(editor.GetModified());
}

TEST_F(EditorFiles, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    user.home.Write("a.txt", "old");
    editor.LoadFromFile("H:\\a.txt");
    // Together with the loaded "old" the text is three characters longer than kRoom.
    window.Type(std::string(FullDisk::kRoom, 'x'));
    {
        // The disk is full only inside this block; the SaveAs below fails because its directory is
        // missing.
        const FullDisk full;
        EXPECT_FALSE(editor.Save());
    }
    EXPECT_EQ(LastBox(), "Error writing (2): H:\\a.txt");
    EXPECT_FALSE(editor.SaveAs("H:\\missing\\b.txt"));
    EXPECT_EQ(LastBox(), "Error writing (1): H:\\missing\\b.txt");

    EXPECT_EQ(Contents("a.txt"), "old");
    EXPECT_TRUE(editor.GetModified());
    EXPECT_EQ(editor.GetFileName(), "H:\\a.txt");
    EXPECT_EQ(editor.Cursor(), crIBeam);
}

TEST_F(EditorFiles, AnUntitledDocumentAsksForANameAndBeforeOverwriting)
{
    user.home.Write("a.txt", "old");
    window.Type("new");
    EXPECT_FALSE(editor.Save());

    Choose("H:\\a.txt");
    // Used up one per question, in this order. After No, Save returns true although nothing was
    // written and the document is still untitled, so true does not prove that the file is there.
    window.answers = {mrCancel, mrNo, mrYes};
    EXPECT_FALSE(editor.Save());
    EXPECT_TRUE(editor.Save());
    EXPECT_EQ(LastBox(), "File 'H:\\a.txt' already exists. Overwrite?");
    EXPECT_EQ(Contents("a.txt"), "old");
    EXPECT_TRUE(editor.GetUntitled());

    EXPECT_TRUE(editor.Save());
    EXPECT_EQ(Contents("a.txt"), "new");
    EXPECT_FALSE(editor.GetUntitled());
}

TEST_F(EditorFiles, TheBlockIsWrittenAndRead)
{
    Choose("H:\\block.txt");
    // No block is marked, so the write command creates no file and the read command then finds
    // none.
    window.Keys("<C-k>w<C-k>r");
    EXPECT_EQ(LastBox(), "File 'block.txt' not found.");

    window.Load("a{b\nc}d|");
    window.Keys("<C-k>w<C-k>r");
    EXPECT_EQ(window.Marked(), "ab\ncd{|b\nc}");

    // The line is marked and offered for writing, but after No the file keeps the earlier block.
    window.answers = {mrNo};
    window.Keys("<C-k>l<C-k>w");
    EXPECT_EQ(Contents("block.txt"), "b\r\nc");
}

// Both show as ■■.txt. What the dialog gives keeps the real name, and every way to a file reaches that one, and
// its backup lies beside it.
TEST_F(EditorFiles, ANameFromTheDialogReachesItsOwnFileBesideOneThatShowsAlike)
{
    const std::pair<std::string, std::string> kFiles[] = {{"日本", "nihon"}, {"中文", "zhongwen"}};
    for (const auto& [name, contents] : kFiles) {
        SCOPED_TRACE(name);
        // Both files are written anew in each round, since the round before has overwritten one of
        // them.
        for (const auto& [each, itsContents] : kFiles)
            user.home.Write(each + ".txt", itsContents);
        const auto& [other, otherContents] = name == kFiles[0].first ? kFiles[1] : kFiles[0];
        const sys::FullText path = sys::FromUtf8Full("H:\\" + name + ".txt");
        window.AnswerDialogs<TFileDialog>([path](TFileDialog& dialog) {
            dialog.SetFullFileName(path);
            return mrOk;
        });

        window.Load("|");
        window.Keys("<C-k>r");
        EXPECT_EQ(window.Marked(), "{|" + contents + "}");

        window.Load("{block}|");
        window.answers = {mrYes};
        window.Keys("<C-k>w");
        EXPECT_EQ(Contents(name + ".txt"), "block");

        window.Load("saved|");
        // The document has a name after the first round; marking it untitled makes Save ask the
        // dialog again.
        editor.SetUntitled(true);
        window.answers = {mrYes};
        EXPECT_TRUE(editor.Save());
        EXPECT_EQ(editor.GetFileName(), "H:\\■■.txt"_850);
        window.Keys("!<C-k>s");
        EXPECT_EQ(Contents(name + ".txt"), "saved!");
        EXPECT_EQ(Contents(name + ".bak"), "saved");
        EXPECT_EQ(Contents(other + ".txt"), otherContents);

        window.Load("");
        // Loads by the full name, as the shown one stands for both files.
        EXPECT_TRUE(editor.LoadFromFile(editor.GetFullFileName()));
        EXPECT_EQ(window.Text(), "saved!");
    }
}

TEST(AutoSave, SavesANamedDocumentAfterSoManyEdits)
{
    // Derives from the editor to reach the interval and set it to 3.
    struct TAutoSavingEditor : TEditor {
        TAutoSavingEditor() { FAutoSaveInterval = 3; }
    };
    const ScratchUser user;
    EditorWindow<TAutoSavingEditor> window;
    window.editor.SetEditOptions(eoAutoSave);
    window.Type("abc");
    window.editor.SaveToFile("H:\\a.txt");
    window.Type("de");
    EXPECT_EQ(ReadFile(user.home / "a.txt"), "abc");
    // The third edit since the save triggers the next one, which runs before that edit is in the
    // text: the file gets "abcde" without the f.
    window.Type("f");
    EXPECT_EQ(ReadFile(user.home / "a.txt"), "abcde");
}

} // namespace
} // namespace quorvan::test
