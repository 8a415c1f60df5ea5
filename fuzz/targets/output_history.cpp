// The saved transcript at start-up, with the commands that are read back from it. The first byte is the window's
// width.
#include "fuzz/window.h"
#include "platform/system/text.h"
#include "shell/qvaned.h"

namespace quorvan::fuzz {
namespace {

class HistoryEditor : public TQvanEditor {
public:
    void Load()
    {
        FDetectMsDoc = FConvertLineEnds = true; // as in the main window
        LoadOutputHistory("H:\\history.txt");
        RequireConsistent(*this);
        // Nothing of the loaded text may be left over as a command being typed, or the next start
        // would offer old output as input.
        Require(InputStart() == TextEndPos() && ReadCurrentCommand().empty(), "all of the history is output");
    }

    std::string Commands() const
    {
        std::string commands;
        // VisibleCharacters strips line ends, so each "\n" here closes exactly one entry and two
        // lists cannot match by running together.
        for (const THistoryEntry* entry = GetHistoryFirst(); entry; entry = entry->Next)
            commands += VisibleCharacters(*entry->Directory + entry->Command) + '\n';
        return commands;
    }
};

void CheckEntries(const HistoryEditor& editor)
{
    const std::vector<std::string> paragraphs = sys::Split(ParagraphText(editor), '\n');
    for (const THistoryEntry* entry = editor.GetHistoryFirst(); entry; entry = entry->Next) {
        // Paragraphs count from 1, so this test has to come before the index below, which
        // subtracts 1.
        Require(entry->Paragraph >= 1 && entry->Paragraph <= std::ssize(paragraphs), "a command has a paragraph");
        RequireEqual(VisibleCharacters(paragraphs[entry->Paragraph - 1]),
                     VisibleCharacters('[' + *entry->Directory + ']' + entry->Command),
                     "a command stands behind its prompt");
        Require(entry->Command.find_first_of("\r\n") == std::string::npos, "a command is one line");
        // Goes from the paragraph to its first line and back, which must also work where narrow
        // columns wrap a paragraph over several lines.
        Require(editor.ParagraphNumber(editor.ParagraphStartPos(entry->Paragraph).LineNo) == entry->Paragraph,
                "a command's paragraph is found");
    }
}

} // namespace

void FuzzOutputHistory(Stage& stage, std::string_view input)
{
    // Taken before the file is written, so the width is no part of the history. Empty input gives
    // the width 0 and an empty file.
    const int columns = TakeByte(input);
    stage.user.home.Write("history.txt", input);
    const Window<HistoryEditor> first;
    first.editor.Load();
    // The width changes after loading, so the entries must still point to their paragraphs once
    // the text is laid out anew.
    SetColumns(stage, first.editor, columns);
    CheckEntries(first.editor);
    Require(!first.editor.IsMsDoc(), "a history is no DOC file");
    RequireEqual(VisibleCharacters(ParagraphText(first.editor)), VisibleCharacters(input), "no character is lost");

    Require(first.editor.SaveToFile(first.editor.GetFileName()), "the history can be saved");
    const Window<HistoryEditor> second;
    second.editor.Load();
    // Stricter than the comparison with the input: here blanks and line ends count as well, so
    // saving and loading again must change nothing.
    RequireEqual(ParagraphText(second.editor), ParagraphText(first.editor), "the next start has the same text");
    RequireEqual(second.editor.Commands(), first.editor.Commands(), "the next start has the same commands");
}

} // namespace quorvan::fuzz
