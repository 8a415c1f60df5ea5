// Characters that code page 850 lacks show as stand-ins and keep their real values through every way that text
// takes in the editor: files, the clipboard, blocks, deletion, undo and re-wrapping.
#include "tests/editor/general_fixture.h"

#include "platform/system/files.h"
#include "platform/system/text.h"

#include <functional>

namespace quorvan::test {
namespace {

// Cyrillic, CJK, an emoji, typographic quotes, an arrow, a real ■, box drawing and a letter of the code page.
constexpr std::string_view kLines = "Привет “x” → ✓ 日本 😀\n"
                                    "■ ╔═╗ Größe ✔️ it’s the end → of a line “that” "
                                    "is long enough to be wrapped → twice over ✓\n"
                                    "last → line\n";

// Turns on the detection and conversion settings in the constructor, so they already hold when a
// test loads its file.
class FileEditor : public TGeneralLanguageEditor {
public:
    FileEditor() { FConvertLineEnds = FDetectMsDoc = FDetectUtf8 = true; }
};

using Window = GeneralWindow<FileEditor>;

std::string AllText(Window& window)
{
    return sys::ToLf(sys::ToUtf8(window.editor.GetAllTextBuffer().value_or(sys::FullText())));
}

// Each case starts with a fresh window and the same file, does one thing to the text, and then
// compares both the buffer and the saved file. A case that names no result expects the text
// unchanged.
TEST(RealCharacters, GoWhereverTheTextGoes)
{
    const std::string twice = std::string(kLines) + std::string(kLines);
    const struct {
        const char* what;
        std::function<void(Window&)> act;
        std::string_view result = kLines;
    } cases[] = {
        {"loaded", [](Window&) {}},
        {"copied and pasted back",
         [](Window& window) {
             window.editor.SelectAll();
             window.editor.CopyToClipboard();
             // The clipboard has to carry the real characters beside its code page text; an
             // assertion that fails here leaves only the lambda, not the test.
             ASSERT_TRUE(Clipboard.FullText());
             EXPECT_EQ(sys::ToLf(sys::ToUtf8(*Clipboard.FullText())), kLines);
             window.editor.DeleteBlock();
             // Proves that the text was really gone, so that what is compared later can only come
             // from the paste.
             EXPECT_EQ(window.editor.GetLineCount(), 1);
             window.editor.PasteFromClipboard();
         }},
        {"a block copied",
         [](Window& window) {
             window.editor.SelectAll();
             // Moves the cursor behind the block without unmarking it; the copy is inserted there,
             // which doubles the text.
             window.Keys("<C-End>");
             window.editor.CopyBlock();
         },
         twice},
        {"wrapped narrow and wide again",
         [](Window& window) {
             window.SetSize(12, 25);
             window.editor.SetWrapAtWindow(true);
             window.editor.WrapAll();
             // The text has three lines and an empty end, so more than five means that wrapping
             // took place.
             EXPECT_GT(window.editor.GetLineCount(), 5);
             window.SetSize(80, 25);
             // The middle line has 90 characters and is still wrapped at 80 columns. The breaks
             // made by wrapping must therefore stay out of both the buffer and the file.
             window.editor.WrapAll();
         }},
        {"lines deleted and undone",
         [](Window& window) {
             // Two deletions need two undos. The next case uses the editor's own key for bringing
             // deleted text back instead.
             window.Keys("<C-y><C-y>");
             window.editor.Undo();
             window.editor.Undo();
         }},
        {"lines deleted and brought back", [](Window& window) { window.Keys("<C-y><C-u>"); }},
        {"a word deleted and brought back", [](Window& window) { window.Keys("<C-t><C-u>"); }},
        {"a line broken and joined", [](Window& window) { window.Keys("<Right><Right><Right><Enter><BS>"); }},
    };
    for (const auto& [what, act, result] : cases) {
        SCOPED_TRACE(what);
        Window window;
        const std::string path = window.directory.Write("notes.txt", kLines);
        ASSERT_TRUE(window.editor.LoadFromFile(path));
        EXPECT_EQ(window.Text(), sys::FromUtf8(kLines));
        act(window);
        EXPECT_EQ(AllText(window), result);
        ASSERT_TRUE(window.editor.SaveToFile(path));
        EXPECT_EQ(ReadFile(path), result);
    }
}

TEST(RealCharacters, AFileThatCannotHoldThemAsksBeforeAnythingIsWritten)
{
    const struct {
        TModalResult answer;
        std::optional<std::string> written;
        bool utf8Afterwards;
    } cases[] = {
        {mrCancel, std::nullopt, false},
        {mrYes, "Größe → ok\r\n", true},
        {mrNo, "Größe -> ok\r\n"_850, false},
    };
    for (const auto& [answer, written, utf8Afterwards] : cases) {
        SCOPED_TRACE(static_cast<int>(answer));
        Window window;
        // Inserted rather than loaded, so the editor does not yet count as holding a UTF-8 file
        // and has to ask when it saves.
        window.editor.InsertTextBuffer(sys::FromUtf8Full("Größe → ok\r\n"), false);
        const std::string path = window.directory / "plain.txt";
        window.answers.push_back(answer);
        EXPECT_EQ(window.editor.SaveToFile(path), written.has_value());
        EXPECT_EQ(window.boxes.size(), 1U);
        // A missing file compares equal to an empty optional, so a cancelled save must not even
        // create one. With mrNo the arrow is written as the two characters ->.
        EXPECT_EQ(sys::FileExists(path) ? std::optional(ReadFile(path)) : std::nullopt, written);
        EXPECT_EQ(window.editor.GetUtf8File(), utf8Afterwards);
    }
}

} // namespace
} // namespace quorvan::test
