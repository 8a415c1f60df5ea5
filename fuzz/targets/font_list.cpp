// The font list, and an editor that shows its text in those fonts.
#include "editor/genedla.h"
#include "fuzz/window.h"

#include <algorithm>

namespace quorvan::fuzz {
namespace {

constexpr int kMostFontsShown = 3;

// Parses both the line kept with the font and one formatted anew from its fields. Each must give
// the same face, height and width; a width of 0 is allowed, a height of 0 is not.
void CheckEntry(const TFontDescription& font)
{
    Require(font.Height > 0 && font.Width >= 0, "a font has a size");
    for (const std::string& line : {font.Descriptor, FormatFontLine(font.FaceName, font.Height, font.Width)}) {
        const std::optional<TFontDescription> again = ParseFontLine(line);
        Require(again && again->FaceName == font.FaceName && again->Height == font.Height &&
                    again->Width == font.Width,
                "a font is read back as itself");
    }
}

} // namespace

void FuzzFontList(Stage& stage, std::string_view input)
{
    // The list must be in place before the window is built. It is reset right afterwards, because
    // the stage serves the next input too.
    stage.programs.Write(Stage::kFontFile, input);
    const Window<TGeneralLanguageEditor> window;
    stage.ResetFontList();

    TGeneralEditor& editor = window.editor;
    Require(editor.FontCount() >= 1 && std::cmp_less_equal(editor.FontCount(), kMaxFontEntries),
            "the list is neither empty nor too long");
    for (int index = 1; index <= editor.FontCount(); ++index)
        CheckEntry(editor.FontEntry(index));

    const std::string text = "A line that is long enough to be wrapped in a narrow window";
    editor.SetWrapAtWindow(true);
    editor.InsertTextBuffer(text, false);
    // Starts at 0, while the entries checked above count from 1. With ten fonts the numbers 0 to 3
    // are shown, which bounds the time spent on layout.
    for (TFontNumber index = 0; index <= std::min(editor.FontCount(), kMostFontsShown); ++index) {
        editor.SelectFontEntryAll(index);
        stage.seam.Settle();
        Require(editor.FontHeight() > 0 && editor.FONTWIDTH() > 0, "a character has a cell");
        RequireConsistent(editor);
        RequireEqual(ParagraphText(editor), text, "a font changes no text");
    }
}

} // namespace quorvan::fuzz
