/*
 * Writes files of known bytes, loads or inserts them through the editor, and compares both the
 * text shown and the bytes that saving puts back. The editor classes here only set switches in
 * their constructors; the tables then run through writing, loading, checking and saving. Files and
 * windows are new for each row, except in the round trip test, which reuses one window and
 * therefore has to reset it.
 */
#include "tests/editor/doc_file.h"
#include "tests/editor/general_fixture.h"

namespace quorvan::test {
namespace {

class FileEditor : public TGeneralLanguageEditor {
public:
    FileEditor() { FConvertLineEnds = FDetectMsDoc = true; }
};

TEST(GeneralFiles, AFileKeepsItsLineEnds)
{
    // One style holds for the whole file: the row that mixes CR LF, LF and CR comes back with
    // three CR LF. The byte 7 in front of a CR is dropped on loading, so it is missing from the
    // saved file too.
    const struct {
        std::string file;
        std::string shown;
        std::string saved;
    } cases[] = {
        {"a\nb\n", "a\nb\n", "a\nb\n"}, {"a\rb\x07\rlast", "a\nb\nlast", "a\rb\rlast"},
        {"a\r\nb", "a\nb", "a\r\nb"},   {"a\r\nb\nc\rd", "a\nb\nc\nd", "a\r\nb\r\nc\r\nd"},
        {"a\nb\r", "a\nb", "a\nb"}, // a stray CR at the very end is no line end
        {"a\rb\r", "a\nb\n", "a\rb\r"},
    };
    for (const auto& [file, shown, saved] : cases) {
        SCOPED_TRACE(shown);
        GeneralWindow<FileEditor> window;
        const auto path = window.directory.Write("file.txt", file);
        ASSERT_TRUE(window.editor.LoadFromFile(path));
        EXPECT_EQ(window.Text(), shown);
        ASSERT_TRUE(window.editor.Save());
        EXPECT_EQ(ReadFile(path), saved);
    }
}

// As the main window reads and writes files
class LinuxTextEditor : public FileEditor {
public:
    LinuxTextEditor() { FDetectUtf8 = true; }
};

TEST(GeneralFiles, AUtf8FileIsWrittenAsUtf8AndAnyOtherInItsCodePage)
{
    // Some literals are cut in two because a hex escape takes in as many hex digits as follow:
    // "\xE1e" would be read as one escape, as would "\xBF1".
    const struct {
        std::string name;
        std::string file;
        // Plain ASCII is expected to give false, a byte order mark with nothing behind it true.
        bool utf8;
        std::string shown;   // the first line
        // The rows with a byte order mark must spell this out: the "1" goes behind the three bytes
        // of the mark, not in front of the file.
        std::string saved{}; // after a "1" typed in front; the file with it by default
    } cases[] = {
        {"UTF-8 with LF", "Grüße ─┐\n\nzwei\n", true, "Grüße ─┐"_850, {}},
        {"UTF-8 with CR LF", "Grüße\r\nzwei", true, "Grüße"_850, {}},
        {"code page 850",
         "Gr\x81\xE1"
         "e \xC4\xBF\r\n",
         false,
         "Grüße ─┐"_850,
         {}},
        {"code page 850 with LF",
         "Gr\x81\xE1"
         "e\n",
         false,
         "Grüße"_850,
         {}},
        {"ASCII", "plain\n", false, "plain", {}},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF"
         "Grüße\n",
         true, "Grüße"_850,
         "\xEF\xBB\xBF"
         "1Grüße\n"},
        {"a byte order mark alone", "\xEF\xBB\xBF", true, "",
         "\xEF\xBB\xBF"
         "1"},
        {"what code page 850 lacks is kept", "日本 – ‘x’\n", true, "■■ - 'x'"_850, {}},
    };
    for (const auto& [name, file, utf8, shown, saved] : cases) {
        SCOPED_TRACE(name);
        GeneralWindow<LinuxTextEditor> window;
        const auto path = window.directory.Write("file.txt", file);
        ASSERT_TRUE(window.editor.LoadFromFile(path));
        EXPECT_EQ(window.editor.GetUtf8File(), utf8);
        EXPECT_EQ(window.editor.GetLineText(1), shown);
        window.Keys("1<C-k>s");
        // For the row with 日本 this shows that the line text, which holds ■■, is not the source of
        // the saved bytes: the characters that had no place in code page 850 come back unchanged.
        EXPECT_EQ(ReadFile(path), saved.empty() ? "1" + file : saved);
    }
}

TEST(GeneralFiles, WrappedTextMakesTheRoundTripInEveryEncodingAndLineEndStyle)
{
    // Each word is spelled in the bytes that its two flags announce: ö is one byte in the first
    // two rows and two bytes in UTF-8. The last letter of the ANSI word is written \x65, since a
    // plain e would be read as part of \xDF.
    const struct {
        bool ansi;
        bool utf8;
        std::string word;
    } encodings[] = {{false, false, "Größe"_850}, {true, false, "Gr\xF6\xDF\x65"}, {false, true, "Größe"}};
    GeneralWindow<FileEditor> window;
    FileEditor& editor = window.editor;
    editor.SetWrapAtWindow(true);
    for (const auto& [ansi, utf8, word] : encodings) {
        // One, two and three blanks follow the words in turn, so the wrapping meets runs of blanks
        // of different length. The 600 x below have no blank to break at, and the last line is two
        // blanks without a line end. None of the soft breaks may reach the file.
        std::string words;
        for (int i = 0; i < 100; ++i)
            words += word + std::string(i % 3 + 1, ' ');
        const std::string lines = word + "\n\n" + words + "\n" + std::string(600, 'x') + "\n  ";
        for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
            for (const bool ansiDisplay : {false, true}) {
                SCOPED_TRACE(testing::PrintToString(std::tuple(word, lineEnd, ansiDisplay)));
                const std::string file = sys::ReplaceAll(lines, "\n", lineEnd);
                const auto path = window.directory.Write("file.txt", file);
                // The window serves all 18 rounds, so the text of the round before is cleared
                // first.
                window.Load("");
                // FileEditor turns on no UTF-8 detection, so the encoding is set by hand, and
                // before loading, which has to read the bytes by it.
                editor.SetAnsiFile(ansi);
                editor.SetUtf8File(utf8);
                editor.SetAnsiDisplay(ansiDisplay);
                ASSERT_TRUE(editor.LoadFromFile(path));
                // The line text depends on the display charset; converting it back gives the same
                // word in code page 850 for both settings.
                EXPECT_EQ(editor.FromDisplayCharset(editor.GetLineText(1)), "Größe"_850);
                window.Keys("1<C-k>s");
                EXPECT_EQ(ReadFile(path), "1" + file);
            }
        }
    }
}

TEST(GeneralFiles, ADocFileCanOnlyBeSavedUnderAnotherName)
{
    GeneralWindow<FileEditor> window;
    // The CR inside the DOC text ends a paragraph and shows up as a line end below.
    const std::string contents = DocFile("Gr\xF6\xDF\xE9\rtwo");
    const auto path = window.directory.Write("letter.doc", contents);
    ASSERT_TRUE(window.editor.LoadFromFile(path));
    // The key must leave no trace: the text compared next has no x in it.
    window.Keys("x");
    EXPECT_EQ(window.Text(), "Gr\xF6\xDF\xE9\ntwo");
    EXPECT_EQ(window.editor.Color(), clLtGray);

    // Saving under a name forgets the DOC file first, so its own name is refused as any read-only file is.
    EXPECT_FALSE(window.editor.Save());
    // The "." makes the path differ as a string while it still names the same file, so comparing
    // names letter by letter would not be enough to refuse it.
    EXPECT_FALSE(window.editor.SaveUnderName(window.directory / "." / "letter.doc"));
    // The refused attempt must bring the DOC state back: the third box repeats the first message,
    // not the one about write protection.
    EXPECT_FALSE(window.editor.Save());
    ASSERT_EQ(window.boxes.size(), 3U);
    EXPECT_EQ(window.boxes[0].text, "This editor can only read and not write MS DOC files.");
    EXPECT_EQ(window.boxes[1].text, "The file is write-protected !");
    EXPECT_EQ(window.boxes[2].text, window.boxes[0].text);
    EXPECT_EQ(ReadFile(path), contents);

    ASSERT_TRUE(window.editor.SaveUnderName(window.directory / "letter.txt"));
    // The new file is plain text with CR LF, though the DOC text had a bare CR.
    EXPECT_EQ(ReadFile(window.directory / "letter.txt"), "Gr\xF6\xDF\xE9\r\ntwo");
    EXPECT_FALSE(window.editor.IsReadOnly());
    EXPECT_EQ(window.editor.Color(), clWhite);
}

TEST(GeneralFiles, AsksBeforeInsertingWhatIsNoText)
{
    GeneralWindow<FileEditor> window;
    // One answer for each of the first two files. The three dots are inserted without a question,
    // so two boxes remain the total.
    window.answers = {mrNo, mrNo};
    window.editor.InsertFile(window.directory.Write("dots", std::string(301, '.')));
    window.editor.InsertFile(window.directory.Write("paper", "%PDF-" + std::string(400, 'a')));
    EXPECT_EQ(window.Text(), "");
    window.editor.InsertFile(window.directory.Write("short", "..."));
    EXPECT_EQ(window.Text(), "...");
    EXPECT_EQ(window.boxes.size(), 2U);
}

TEST(GeneralFiles, ReloadingKeepsTheCursorAndNeverLosesTheText)
{
    GeneralWindow<FileEditor> window;
    const auto path = window.directory.Write("file.txt", "a\nb");
    window.editor.LoadFromFile(path);
    window.Keys("<Down><End>");
    window.directory.Write("file.txt", "one\ntwo");
    EXPECT_TRUE(window.editor.ReloadFile());
    EXPECT_EQ(window.Marked(), "one\nt|wo");

    std::filesystem::remove(path);
    // With the file gone, reloading must fail before it touches the text.
    EXPECT_FALSE(window.editor.ReloadFile());
    EXPECT_EQ(window.Text(), "one\ntwo");
}

} // namespace
} // namespace quorvan::test
