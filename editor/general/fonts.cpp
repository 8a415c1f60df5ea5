/*
 * Keeps a list of fonts read from a file in the program directory and turns font numbers, which
 * count from 1, into fonts. If the file does not exist, it is made from the fixed-pitch screen
 * fonts. A number is first resolved to an entry, whose font is then built on first use and kept. A
 * choice of font is applied to this view and then to the other views of Views(), and a font picked
 * in the dialog that is not yet listed is appended to the file and to the views' lists.
 */
#include "editor/GenEd.h"

#include "platform/system/files.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr std::string_view kFontFileName = "edifonts.ini";
constexpr std::string_view kFallbackFace = "Courier";
constexpr std::size_t kMostScreenFonts = 500;

std::string FontFile()
{
    return InProgramDirectory(kFontFileName);
}

std::string FontLineOf(const TFont& font)
{
    return FormatFontLine(font.FaceName(), font.Height(), font.Width());
}

std::string CannotWriteText()
{
    return "Cannot write filename " + FontFile();
}

// The file may have been edited, and may then lack its last line end.
bool AppendToFontFile(const std::string& line)
{
    // A file that is missing or cannot be read counts as empty and gets no separator. If the last
    // line has no line end, one is written first, since the new font would otherwise run on in
    // that line.
    const std::string contents = sys::ReadFile(FontFile()).value_or("");
    const std::string_view separator = contents.empty() || contents.ends_with('\n') ? "" : kLineEnd;
    return static_cast<bool>(sys::AppendToFile(FontFile(), std::string(separator).append(line).append(kLineEnd)));
}

} // namespace

bool IsFixedPitch(const TFont& font)
{
    return font.FixedPitch();
}

// Gives its contents, which serve also when they cannot be written.
std::string TGeneralEditor::CreateFontFile()
{
    MessageBox("creating new font file " + FontFile(), mbOk, mtError);
    std::vector<TFont> fonts = ScreenFonts();
    // The limit is applied before the pitch test, so a fixed-pitch font after the first 500 screen
    // fonts is not listed. The min keeps resize from adding empty fonts to a shorter list.
    fonts.resize(std::min(fonts.size(), kMostScreenFonts));
    std::string contents;
    for (const TFont& font : fonts) {
        if (IsFixedPitch(font))
            contents.append(FontLineOf(font)).append(kLineEnd);
    }
    if (!sys::WriteFile(FontFile(), contents))
        MessageBox(CannotWriteText(), mbOk, mtError);
    return contents;
}

void TGeneralEditor::ReadFontList()
{
    // Only a missing file is created anew. One that exists but cannot be read gives an empty text
    // and is left alone.
    const std::string contents =
        sys::FileExists(FontFile()) ? sys::ReadFile(FontFile()).value_or("") : CreateFontFile();
    FFonts.clear();
    for (TFontDescription& font : ParseFontList(contents))
        FFonts.push_back({std::move(font)});
}

// 0 when there is none.
int TGeneralEditor::FindFontEntry(std::string_view descriptor) const
{
    const auto entry = std::ranges::find(FFonts, descriptor, &TEditorFontEntry::Descriptor);
    return entry == FFonts.end() ? 0 : static_cast<int>(entry - FFonts.begin()) + 1;
}

// Takes a number within the list as it is. Otherwise it looks for the default font line, then for
// the first face whose name contains "Courier", and settles for entry 1. In a list of 12, the
// numbers 0 and 13 both go this way.
int TGeneralEditor::ResolveFontEntry(int index) const
{
    if (index >= 1 && index <= FontCount())
        return index;
    if (const int defaultEntry = FindFontEntry(kDefaultFontLine))
        return defaultEntry;
    const auto fallback = std::ranges::find_if(
        FFonts, [](const auto& entry) { return entry.FaceName.find(kFallbackFace) != std::string::npos; });
    return fallback == FFonts.end() ? 1 : static_cast<int>(fallback - FFonts.begin()) + 1;
}

TFont TGeneralEditor::GetEntryFont(int index)
{
    TEditorFontEntry& entry = FFonts[ResolveFontEntry(index) - 1];
    // An entry holds two fonts, one for each display character set, so switching the set does not
    // rebuild the other.
    TFont& font = GetAnsiDisplay() ? entry.AnsiFont : entry.PcFont;
    if (!font) {
        // A width of 0 marks an entry whose Height is a point size; with a width, the two numbers
        // give the character cell.
        font = entry.Width > 0 ? TFont::WithCell(entry.FaceName, entry.Height, entry.Width)
                               : TFont::WithPointSize(entry.FaceName, entry.Height);
    }
    // Set on each call, also for a font already built, so that it follows the code page now in
    // use.
    font.SetCodePage(GetAnsiDisplay() ? AnsiCodePage() : PcCodePage());
    return font;
}

void TGeneralEditor::SelectFontEntry(TFontNumber index)
{
    // The number is stored as given, even when it is outside the list; only GetEntryFont resolves
    // it.
    FFontIndex = index;
    SetFont(GetEntryFont(index));
    // Comes after SetFont, as the line breaks can depend on the width of the new font.
    WrapAll();
    FontChanged(index);
}

void TGeneralEditor::SelectFontEntryAll(TFontNumber index)
{
    SelectFontEntry(index);
    for (TEditor* view : Views()) {
        // This view has had its turn above and would otherwise be wrapped twice.
        if (view != this)
            static_cast<TGeneralEditor*>(view)->SelectFontEntry(index);
    }
}

void TGeneralEditor::SetFontIndex(TFontNumber index, TFontNumber& target)
{
    target = index;
    SelectFontEntryAll(index);
}

// A number outside the list shows the default font, so a step starts from that one: from the stored number it
// would take many steps before anything changed, or none at all.
void TGeneralEditor::PreviousFont(TFontNumber& index)
{
    index = static_cast<TFontNumber>(ResolveFontEntry(index));
    // At the first entry the number stays, but the font is still selected again. With a stored
    // number of 40 and the default font at 3, the result is 2.
    if (index > 1)
        --index;
    SelectFontEntryAll(index);
}

void TGeneralEditor::NextFont(TFontNumber& index)
{
    index = static_cast<TFontNumber>(ResolveFontEntry(index));
    if (index < FontCount())
        ++index;
    SelectFontEntryAll(index);
}

void TGeneralEditor::ShowFontDialog(TFontNumber& index)
{
    tEditorFontdialog dialog(this);
    dialog.font = Font();
    // A cancelled dialog and a proportional font both leave everything as it was, without a
    // message.
    if (!dialog.Execute() || !IsFixedPitch(dialog.font))
        return;
    const std::string line = FontLineOf(dialog.font);
    // A font already in the list is reused, not added twice. The search below then finds the old
    // entry or the one just added.
    if (FindFontEntry(line) == 0 && !AddFontLine(line))
        return;
    SetFontIndex(static_cast<TFontNumber>(FindFontEntry(line)), index);
}

// A font's number must mean the same in every view, so all their lists get it.
bool TGeneralEditor::AddFontLine(const std::string& line)
{
    // A line that cannot be read back and a full list are refused before the file is touched.
    const std::optional<TFontDescription> font = ParseFontLine(line);
    if (!font || FFonts.size() >= kMaxFontEntries) {
        MessageBox("Cannot add font " + line + " to " + FontFile(), mbOk, mtError);
        return false;
    }
    // The file comes first: if writing fails, no view has a font that the file lacks.
    if (!AppendToFontFile(line)) {
        MessageBox(CannotWriteText(), mbOk, mtError);
        return false;
    }
    for (TEditor* view : Views()) {
        auto& editor = static_cast<TGeneralEditor&>(*view);
        editor.FFonts.push_back({*font});
        // Announced after push_back, so FontCount() is the number of the new entry. It is reported
        // for both kinds because one entry serves the PC and the ANSI display.
        for (const TFontListKind kind : {flPcFonts, flAnsiFonts})
            editor.FontListChanged(static_cast<TFontNumber>(editor.FontCount()), kind);
    }
    return true;
}

} // namespace quorvan
