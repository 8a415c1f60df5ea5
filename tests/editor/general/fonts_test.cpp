/*
 * Checks how the editors read, extend and step through the font list that a ScratchProgram puts
 * into the program directory. Fonts are named by a number that counts from 1, and the methods
 * under test change it through a reference. The ScratchProgram stands before the window in each
 * test, so the list is in place when the editor is created and outlives it.
 */
#include "tests/editor/general_fixture.h"

namespace quorvan::test {
namespace {

using Window = EditorWindow<TGeneralLanguageEditor>;

std::string FontFileOf(const ScratchProgram& program)
{
    return ReadFile(program.directory / ScratchProgram::kFontFile);
}

// The number starts at 0 and is returned as ShowFontDialog leaves it, so 0 means that no entry was
// taken.
TFontNumber ChooseInDialog(Window& window, int height, int width)
{
    window.AnswerDialogs<TFontDialog>([=](TFontDialog& dialog) {
        dialog.font = TFont::WithCell("System VIO", height, width);
        return mrOk;
    });
    TFontNumber index = 0;
    window.editor.ShowFontDialog(index);
    return index;
}

TEST(EditorFonts, AMissingListIsMadeFromTheScreensFonts)
{
    // With nullopt there is no list to read, which is what brings up the message. The second view
    // adds no box: the list is made once.
    const ScratchProgram program(std::nullopt);
    Window window;
    ASSERT_EQ(window.boxes.size(), 1U);
    EXPECT_EQ(window.boxes[0].text, "creating new font file " + InProgramDirectory("edifonts.ini"));
    EXPECT_EQ(window.editor.FontEntry(11).Descriptor, "System VIO 18*8");
    window.AddView();
    EXPECT_EQ(window.boxes.size(), 1U);
}

TEST(EditorFonts, ANumberOutsideTheListGivesTheDefaultFont)
{
    // System VIO wins over a Courier that stands before it (18, not 12); a name that merely
    // contains Courier will do (12); without either the first entry serves (10). A list without a
    // usable size still gives height 18.
    const std::pair<const char*, int> heightOfDefault[] = {
        {"A 10*6\nCourier 12*6\nSystem VIO 18*8\n", 18},
        {"A 10*6\nB 11*6\nMy Courier 12*6\n", 12},
        {"A 10*6\nB 11*6\n", 10},
        {"no size\n", 18},
    };
    for (const auto& [list, height] : heightOfDefault) {
        const ScratchProgram program(list);
        Window window;
        EXPECT_EQ(window.editor.GetEntryFont(0).Height(), height) << list;
        EXPECT_EQ(window.editor.GetEntryFont(11).Height(), height) << list;
    }
}

TEST(EditorFonts, SteppingStopsAtTheEndsAndRewrapsAllViews)
{
    const ScratchProgram program("System VIO 18*8\r\nSystem VIO 22*12\r\n");
    Window window(std::string(70, 'x') + "|");
    TGeneralEditor& view = window.AddView();
    view.SetWrapAtWindow(true);
    TFontNumber index = 1;
    view.PreviousFont(index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(view.GetLineCount(), 1);
    view.NextFont(index);
    // Entry 2 is the last, so the second step changes nothing.
    view.NextFont(index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(window.editor.Font().Height(), 22);
    EXPECT_EQ(view.CursorPos(), view.TextEndPos());
    EXPECT_EQ(view.CursorLineNo(), 2);
}

// The stored number may lie beyond a short list, and the keys must still change what is shown.
TEST(EditorFonts, SteppingFromANumberOutsideTheListStartsAtTheFontShown)
{
    const ScratchProgram program("A 10*6\nSystem VIO 18*8\nC 24*12\n");
    Window window;
    const std::tuple<const char*, void (TGeneralEditor::*)(TFontNumber&), int, int> steps[] = {
        {"next", &TGeneralEditor::NextFont, 3, 24},
        {"previous", &TGeneralEditor::PreviousFont, 1, 10},
    };
    for (const auto& [name, step, entry, height] : steps) {
        // Set back to 11 in both rounds, so each starts from entry 2, the default in this list:
        // one step on is 3, one step back is 1. Starting from the 24 high font of the first round,
        // "previous" would give 2.
        TFontNumber index = 11;
        (window.editor.*step)(index);
        EXPECT_EQ(index, entry) << name;
        EXPECT_EQ(window.editor.Font().Height(), height) << name;
    }
}

TEST(EditorFonts, TheDialogAddsOnlyWhatIsNew)
{
    const ScratchProgram program("System VIO 18*8 (no line end)");
    Window window;
    TGeneralEditor& view = window.AddView();
    EXPECT_EQ(ChooseInDialog(window, 22, 12), 2);
    EXPECT_EQ(view.Font().Height(), 22);
    EXPECT_EQ(ChooseInDialog(window, 18, 8), 1);
    // The old line gets its missing line end before the new entry is appended, and the words
    // behind its size stay. Choosing 18*8, which is entry 1 already, writes nothing.
    EXPECT_EQ(FontFileOf(program), "System VIO 18*8 (no line end)\r\nSystem VIO 22*12\r\n");
}

TEST(EditorFonts, AFullListRefusesANewFont)
{
    std::string list;
    for (std::size_t i = 0; i < kMaxFontEntries; ++i)
        list += "Mono 18*8\r\n";
    const ScratchProgram program(list);
    Window window;
    // The refusal shows in three places: the number stays 0, one box appears and the file keeps
    // its bytes.
    EXPECT_EQ(ChooseInDialog(window, 22, 12), 0);
    EXPECT_EQ(window.boxes.size(), 1U);
    EXPECT_EQ(FontFileOf(program), list);
}

} // namespace
} // namespace quorvan::test
