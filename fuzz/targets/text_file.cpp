// A file loaded into an editor, wrapped and saved again. The first byte holds options and the kind of file name,
// the second the window's width.
#include "editor/genedla.h"
#include "editor/text/doc_import.h"
#include "editor/text/line_ends.h"
#include "fuzz/window.h"
#include "platform/system/text.h"
#include "tests/editor/doc_file.h"

namespace quorvan::fuzz {
namespace {

enum Option : std::uint8_t {
    kAnsiFile = 1 << 0,
    kAnsiDisplay = 1 << 1,
    kUtf8File = 1 << 2,
    kWrapAtWindow = 1 << 3,
    kRawLineEnds = 1 << 4,
    kAsDoc = 1 << 5,
};

// By the top two bits of the options. The extension switches HTML colouring on, in any case.
constexpr int kNameShift = 6;
constexpr const char* kFileNames[] = {"file", "file.txt", "file.htm", "file.HTML"};

class FileEditor : public TGeneralLanguageEditor {
public:
    void Load(const std::string& fileName, std::uint8_t options)
    {
        FDetectMsDoc = true;
        FConvertLineEnds = !(options & kRawLineEnds);
        SetAnsiFile(options & kAnsiFile);
        SetAnsiDisplay(options & kAnsiDisplay);
        SetUtf8File(options & kUtf8File);
        SetWrapAtWindow(options & kWrapAtWindow);
        Require(LoadFromFile(fileName), "any file can be loaded");
        Require(!GetModified(), "loading is no change");
        RequireConsistent(*this);
    }

    // The colour of every character as it is painted, with "\n" behind each paragraph.
    std::string CharacterColours()
    {
        std::string colours;
        for (const TLine* line = GetFirstLine(); line; line = line->Next()) {
            TLineColors colors{};
            TLineStyles styles{};
            ColorLine(line, colors, styles, 1, line->Length());
            for (int col = 1; col <= line->Length(); ++col)
                colours += static_cast<char>('0' + colors[col].Fore);
            if (IsParagraphEnd(line))
                colours += '\n';
        }
        return colours;
    }
};

// Two bytes each give the ends of the text range, so that a short input reaches all of the import.
std::string DocFileOf(std::string_view input)
{
    const auto takeOffset = [&input] {
        const std::uint32_t high = TakeByte(input);
        return high << 8 | TakeByte(input);
    };
    const std::uint32_t begin = takeOffset();
    const std::uint32_t end = takeOffset();
    return test::WithTextRange(test::DocFile(input), begin, end);
}

bool IsRecoded(const TEditor& editor)
{
    return editor.GetUtf8File() || editor.GetAnsiFile() != editor.GetAnsiDisplay();
}

// Between the code pages, only ASCII is sure to have a counterpart, and further quotes may come of the rest.
std::string Kept(std::string_view text, const TEditor& editor)
{
    std::string kept = VisibleCharacters(text);
    if (IsRecoded(editor))
        std::erase_if(kept, [](char c) { return !sys::IsAscii(c) || c == '"' || c == '\''; });
    return kept;
}

} // namespace

void FuzzTextFile(Stage& stage, std::string_view input)
{
    const std::uint8_t options = TakeByte(input);
    const int columns = TakeByte(input);
    const std::string file = options & kAsDoc ? DocFileOf(input) : std::string(input);
    const std::string name = kFileNames[options >> kNameShift];
    stage.user.home.Write(name, file);

    const Window<FileEditor> window;
    FileEditor& editor = window.editor;
    editor.Load("H:\\" + name, options);
    Require(editor.IsMsDoc() == IsMsDocFile(file) && editor.IsReadOnly() == editor.IsMsDoc(),
            "a DOC file is read-only");
    std::string text = editor.IsMsDoc() ? ImportMsDoc(file) : file;
    // Read as UTF-8, a character that code page 850 lacks takes its look-alike, which may be longer. The line ends
    // are taken first, which drops control characters, so bytes around one may join to a character.
    if ((options & kUtf8File) && !editor.GetAnsiDisplay()) {
        if (!editor.IsMsDoc() && !(options & kRawLineEnds))
            text = LineEndsFromFile(text, DetectLineEndStyle(text));
        text = sys::FromUtf8(text);
    }
    const std::string expected = Kept(text, editor);
    const std::string loaded = ParagraphText(editor);
    RequireEqual(Kept(loaded, editor), expected, "loading loses no character");
    const std::string colours = editor.CharacterColours();

    SetColumns(stage, editor, columns);
    RequireConsistent(editor);
    RequireEqual(ParagraphText(editor), loaded, "wrapping changes no paragraph");
    RequireEqual(editor.CharacterColours(), colours, "the colours go with the characters, wherever lines break");

    // Each input saves over an older copy and makes a new backup, whatever ran before, so that it replays alone.
    stage.user.home.Write("copy", "an older copy");
    std::filesystem::remove(stage.user.home / "copy.bak");
    Require(editor.SaveToFile("H:\\copy"), "the text can be saved");
    // A UTF-8 file gets back the real characters of the look-alikes that it shows.
    const std::string saved = test::ReadFile(stage.user.home / "copy");
    const bool realCharacters = editor.GetUtf8File() && !editor.GetAnsiDisplay();
    RequireEqual(Kept(realCharacters ? sys::FromUtf8(saved) : saved, editor), expected,
                 "saving loses no character");
    if (!IsRecoded(editor) && !(options & kRawLineEnds))
        RequireEqual(sys::ReplaceAll(sys::ToLf(saved), "\r", "\n"), loaded, "the saved file has the text's lines");
}

} // namespace quorvan::fuzz
