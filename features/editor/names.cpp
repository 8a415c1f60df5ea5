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
    return sys::DirectoryExists(DragObjectFileName(source));
}

TShiftState KeysHeld(TDragOperation operation)
{
    return operation == doMove ? 0 : operation == doCopy ? ssCtrl : ssCtrl | ssShift;
}

} // namespace

std::string TQvanFeatureEditor::ParagraphText(const TLine* first) const
{
    std::string text(first->Text());
    for (const TLine* line = first; !IsParagraphEnd(line) && line->Next; line = line->Next)
        text += line->Next->Text();
    return text;
}

TLine* TQvanFeatureEditor::PreviousParagraph(const TLine* first) const
{
    return first->Prev ? ParagraphFirstLine(first->Prev) : nullptr;
}

TLine* TQvanFeatureEditor::PreviousPromptLine(const TLine* line) const
{
    TLine* first = line ? ParagraphFirstLine(line) : nullptr;
    while (first && ExtractPromptPath(ParagraphText(first), true).empty())
        first = PreviousParagraph(first);
    return first;
}

std::string TQvanFeatureEditor::DirectoryOfLine(const TLine* line) const
{
    const TLine* prompt = PreviousPromptLine(line);
    if (!prompt)
        return {};
    std::string promptPath = RemoveTrailingBackslash(ExtractPromptPath(ParagraphText(prompt), true));
    for (const TLine* first = ParagraphFirstLine(line); first != prompt; first = PreviousParagraph(first)) {
        if (std::optional<std::string> directory = AnnouncedDirectory(ParagraphText(first), promptPath))
            return *directory;
    }
    return promptPath;
}

void TQvanFeatureEditor::OutputDoubleClick(TShiftState shift)
{
    const std::string text = ParagraphText(ParagraphFirstLine(CursorLine()));
    const std::size_t index = ParagraphColumn({CursorLine(), CursorCol()}) - 1;
    const std::string promptPath = text.starts_with('[') ? ExtractPromptPath(text, true) : "";
    const std::size_t promptLength = promptPath.empty() ? 0 : promptPath.size() + 2;

    if (index < promptLength) {
        UsePromptPath(promptPath, shift);
    } else {
        const std::string directory = DirectoryOfLine(CursorLine());
        if (const auto path = NameAtPosition(text.substr(promptLength), index - promptLength,
                                             directory.empty() ? CurrentDir() : directory, Directories()))
            UseName(*path, shift);
    }
}

void TQvanFeatureEditor::UsePromptPath(const std::string& path, TShiftState shift)
{
    if (!(shift & ssCtrl))
        OpenWithWPS(path);
    else if (CommandLineEmpty())
        ChangeDirectory(path, false, false);
    else
        InsertNameAtCommandLine(path);
}

void TQvanFeatureEditor::UseName(const std::string& path, TShiftState shift)
{
    const bool shiftHeld = (shift & ssShift) != 0;
    if (!(shift & (ssCtrl | ssShift)))
        OpenWithWPS(path);
    else if (sys::StartsWithDrive(path) && sys::DirectoryExists(path) && CommandLineEmpty())
        ChangeDirectory(path, shiftHeld, shiftHeld);
    else
        InsertNameAtCommandLine(ShortestName(path));
}

// The bare name for an entry of the current directory.
std::string TQvanFeatureEditor::ShortestName(const std::string& path) const
{
    const auto [directory, name] = sys::SplitPath(path);
    return !name.empty() && sys::IsSameFile(directory, CurrentDirWithSlash()) ? std::string(name) : path;
}

std::string TQvanFeatureEditor::TypedBeforeCursor() const
{
    const int typed =
        ParagraphColumn({CursorLine(), CursorCol()}) - ParagraphColumn({OutputEndLine(), InputStart().Col});
    return ReadCurrentCommand().substr(0, std::max(typed, 0));
}

std::string TQvanFeatureEditor::QuotedForCursor(std::string_view name) const
{
    return QuoteFileNameAfter(TypedBeforeCursor(), name);
}

// A name behind a word is a word of its own, unless it goes on a quoted or escaped one.
void TQvanFeatureEditor::InsertNameAtCommandLine(std::string_view name)
{
    JumpToPrompt();
    const std::string typed = TypedBeforeCursor();
    const TCommandLine line = SplitCommandLine(typed);
    const bool withinWord = line.endsInQuotes || line.endsInEscape || line.loneApostrophe != std::string::npos;
    const bool joinsWord = !typed.empty() && !sys::IsBlank(typed.back()) && !withinWord;
    const std::string blank = joinsWord ? " " : "";
    InsertAtCommandLine(false, blank + QuoteFileNameAfter(typed + blank, name));
}

void TQvanFeatureEditor::InsertAtCommandLine(bool quote, std::string_view text)
{
    JumpToPrompt();
    if (IsReadOnly())
        return;
    HideAids();
    const std::string inserted = quote ? QuotedForCursor(text) : std::string(text);
    const int paragraph = ParagraphNumber(CursorLineNo());
    const int column = ParagraphColumn({CursorLine(), CursorCol()});
    InsertTextBuffer(inserted, false);
    GotoPosition(LogicalToLinePos(paragraph, column + static_cast<int>(inserted.size())));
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
    if (AcceptsExternalDrop(source) && IsReadOnlyAt(CellToLinePos(PixelToCell({x, y})))) {
        ChangeDirectory(DragObjectFileName(source), true, false);
        return;
    }
    // No mouse movement is reported during a drag.
    FLastMouseShift = KeysHeld(source.operation);
    TQvanEditor::DragDrop(source, x, y);
}

void TQvanFeatureEditor::DropItem(const std::string& path, bool nameOnly, bool pathOnly)
{
    if (!nameOnly && !pathOnly)
        TQvanEditor::DropItem(path, false, false);
    else if (!path.empty())
        TQvanEditor::DropItem(QuotedForCursor(FLastMouseShift == 0 ? ShortestName(path) : path), false, true);
}

} // namespace quorvan
