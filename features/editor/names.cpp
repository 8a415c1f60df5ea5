// Names that are double-clicked in the output, or dropped into the window.
#include "features/output_names.h"
#include "features/qvanfeat.h"
#include "platform/system/files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"
#include "shell/ZavCalls.h"
#include "shell/text/command_line.h"

namespace quorvan {
namespace {

bool IsDirectory(const TExternalDragDropObject& source)
{
    return sys::DirectoryExists(DragObjectFullName(source));
}

TShiftState KeysHeld(TDragOperation operation)
{
    // A move stands for no keys, a copy for Ctrl, and another operation for both keys. DropItem
    // shortens a name only when this is 0, hence only for a move.
    return operation == doMove ? 0 : operation == doCopy ? ssCtrl : ssCtrl | ssShift;
}

} // namespace

std::string TQvanFeatureEditor::ParagraphText(const TLine* first) const
{
    std::string text(first->Text());
    // `first` has to be the head of the paragraph, since lines before it are not looked at. The
    // last line of the text ends the loop even without a paragraph end.
    for (const TLine* line = first; !IsParagraphEnd(line) && line->Next(); line = line->Next())
        text += line->Next()->Text();
    return text;
}

sys::FullText TQvanFeatureEditor::ParagraphFullText(const TLine* first) const
{
    sys::FullText text = first->FullText();
    for (const TLine* line = first; !IsParagraphEnd(line) && line->Next(); line = line->Next())
        text.Append(line->Next()->FullText());
    return text;
}

TLine* TQvanFeatureEditor::PreviousParagraph(const TLine* first) const
{
    return first->Prev() ? ParagraphFirstLine(first->Prev()) : nullptr;
}

TLine* TQvanFeatureEditor::PreviousPromptLine(const TLine* line) const
{
    TLine* first = line ? ParagraphFirstLine(line) : nullptr;
    // The search begins with the line's own paragraph and ends with null when no prompt stands
    // above.
    while (first && ExtractPromptPath(ParagraphText(first), true).empty())
        first = PreviousParagraph(first);
    return first;
}

// Goes up from the line to its prompt and takes the nearest directory announced on the way, or
// else the prompt's own. Without a prompt the result is empty, and OutputDoubleClick then uses the
// current directory.
sys::FullText TQvanFeatureEditor::DirectoryOfLine(const TLine* line) const
{
    const TLine* prompt = PreviousPromptLine(line);
    if (!prompt)
        return {};
    const sys::FullText promptText = ParagraphFullText(prompt);
    const std::string promptPath = RemoveTrailingBackslash(ExtractPromptPath(promptText.text, true));
    // PreviousPromptLine took the same steps from the same start, so this loop meets `prompt`
    // before it runs out of paragraphs.
    for (const TLine* first = ParagraphFirstLine(line); first != prompt; first = PreviousParagraph(first)) {
        if (std::optional<sys::FullText> directory = AnnouncedDirectory(ParagraphFullText(first), promptPath))
            return *directory;
    }
    return promptText.Substr(promptText.text.find('[') + 1, promptPath.size());
}

void TQvanFeatureEditor::OutputDoubleClick(TShiftState shift)
{
    const sys::FullText full = ParagraphFullText(ParagraphFirstLine(CursorLine()));
    const std::string& text = full.text;
    const std::size_t index = ParagraphColumn({CursorLine(), CursorCol()}) - 1;
    const std::string promptPath = text.starts_with('[') ? ExtractPromptPath(text, true) : "";
    // The two brackets count too: "[C:\OS2]" has a path of 6 characters, so indexes 0 to 7 are the
    // prompt and 8 is the first place behind it.
    const std::size_t promptLength = promptPath.empty() ? 0 : promptPath.size() + 2;

    if (index < promptLength) {
        UsePromptPath(full.Substr(1, promptPath.size()), shift);
    } else {
        const sys::FullText directory = DirectoryOfLine(CursorLine());
        if (const auto path =
                NameAtPosition(full.Substr(promptLength), index - promptLength,
                               directory.text.empty() ? sys::FullText(CurrentDir()) : directory, Directories()))
            UseName(*path, shift);
    }
}

void TQvanFeatureEditor::UsePromptPath(const sys::FullText& path, TShiftState shift)
{
    if (!(shift & ssCtrl))
        OpenWithWPS(path);
    else if (CommandLineEmpty())
        ChangeDirectory(path, false, false);
    else
        InsertNameAtCommandLine(path);
}

void TQvanFeatureEditor::UseName(const sys::FullText& path, TShiftState shift)
{
    const bool shiftHeld = (shift & ssShift) != 0;
    // Either key leads to the directory change or the insertion; Shift also sets both flags of
    // ChangeDirectory.
    if (!(shift & (ssCtrl | ssShift)))
        OpenWithWPS(path);
    else if (sys::StartsWithDrive(path.text) && sys::DirectoryExists(path) && CommandLineEmpty())
        ChangeDirectory(path, shiftHeld, shiftHeld);
    else
        InsertNameAtCommandLine(ShortestName(path));
}

// The bare name for an entry of the current directory.
sys::FullText TQvanFeatureEditor::ShortestName(const sys::FullText& path) const
{
    const std::string_view name = sys::SplitPath(path.text).name;
    // For "C:\work\a.txt" the name has 5 characters and the cut is at 8, behind the last
    // backslash. A path with an empty name part is returned whole.
    const std::size_t cut = path.Size() - name.size();
    const bool here = !name.empty() && sys::IsSameFile(path.Substr(0, cut), sys::FullText(CurrentDirWithSlash()));
    return here ? path.Substr(cut) : path;
}

std::string TQvanFeatureEditor::TypedBeforeCursor() const
{
    const int typed =
        ParagraphColumn({CursorLine(), CursorCol()}) - ParagraphColumn({OutputEndLine(), InputStart().Col});
    // A cursor before the input gives a negative number, which as a length would turn into a huge
    // one and return the whole command.
    return sys::MaskStandIns(ReadFullCommand()).substr(0, std::max(typed, 0));
}

sys::FullText TQvanFeatureEditor::QuotedForCursor(const sys::FullText& name) const
{
    const std::string typed = TypedBeforeCursor();
    return sys::RewriteMasked(name, [&](std::string_view shown) { return QuoteFileNameAfter(typed, shown); });
}

// A name behind a word is a word of its own, unless it goes on a quoted or escaped one.
void TQvanFeatureEditor::InsertNameAtCommandLine(const sys::FullText& name)
{
    JumpToPrompt();
    const std::string typed = TypedBeforeCursor();
    const TCommandLine line = SplitCommandLine(typed);
    // "copy" gets a blank and "copy " does not. Nor does an open quote, as in `copy "my`, where
    // the name goes on the word.
    const bool withinWord = line.endsInQuotes || line.endsInEscape || line.loneApostrophe != std::string::npos;
    const bool joinsWord = !typed.empty() && !sys::IsBlank(typed.back()) && !withinWord;
    const std::string blank = joinsWord ? " " : "";
    // The blank counts as typed, so that the name is quoted as the start of a new word. As it is
    // quoted here, InsertAtCommandLine must not do so again.
    const sys::FullText quoted =
        sys::RewriteMasked(name, [&](std::string_view shown) { return QuoteFileNameAfter(typed + blank, shown); });
    InsertAtCommandLine(false, sys::FullText(blank) + quoted);
}

void TQvanFeatureEditor::InsertAtCommandLine(bool quote, const sys::FullText& text)
{
    JumpToPrompt();
    if (IsReadOnly())
        return;
    HideAids();
    const sys::FullText inserted = quote ? QuotedForCursor(text) : text;
    // Taken before the insertion, because a paragraph and a column still fit when the lines wrap
    // anew: column 14 and 5 inserted characters give column 19.
    const int paragraph = ParagraphNumber(CursorLineNo());
    const int column = ParagraphColumn({CursorLine(), CursorCol()});
    InsertTextBuffer(inserted, false);
    GotoPosition(LogicalToLinePos(paragraph, column + static_cast<int>(inserted.Size())));
    RememberInputPos();
}

bool TQvanFeatureEditor::AcceptsExternalDrop(const TExternalDragDropObject& source)
{
    return IsDirectory(source) && CommandLineEmpty();
}

bool TQvanFeatureEditor::CanDropAt(TLinePos pos, const TExternalDragDropObject& source)
{
    return !(IsDirectory(source) && IsReadOnlyAt(pos));
}

void TQvanFeatureEditor::DragDrop(const TExternalDragDropObject& source, int x, int y)
{
    HideAids();
    // Over read-only text a directory becomes a queued change of directory, but only while the
    // command line is empty; other drops go to the base class.
    if (AcceptsExternalDrop(source) && IsReadOnlyAt(CellToLinePos(PixelToCell({x, y})))) {
        ChangeDirectory(DragObjectFullName(source), true, false);
        return;
    }
    // No mouse movement is reported during a drag.
    FLastMouseShift = KeysHeld(source.operation);
    TQvanEditor::DragDrop(source, x, y);
}

void TQvanFeatureEditor::DropItem(const sys::FullText& path, bool nameOnly, bool pathOnly)
{
    // Without a flag the path goes on as it is, neither shortened nor quoted. With one, an empty
    // path inserts nothing.
    if (!nameOnly && !pathOnly)
        TQvanEditor::DropItem(path, false, false);
    else if (!path.Empty())
        TQvanEditor::DropItem(QuotedForCursor(FLastMouseShift == 0 ? ShortestName(path) : path), false, true);
}

} // namespace quorvan
