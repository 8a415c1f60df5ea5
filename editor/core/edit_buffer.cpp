// Changing the text of the cursor line.
#include "editor/Editors.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

// `text`, padded so that it reaches the column before `col`.
std::string PaddedTo(std::string_view text, int col)
{
    // `col` counts from 1 and must be at least 1, as col - 1 becomes an unsigned size. For column
    // 6, "abc" grows to 5 characters, so that index 5 is a valid place; longer text is not cut.
    std::string padded(text);
    padded.resize(std::max<std::size_t>(text.size(), col - 1), ' ');
    return padded;
}

sys::FullText PaddedTo(sys::FullText text, int col)
{
    if (text.Size() < static_cast<std::size_t>(col - 1))
        text.Resize(col - 1, ' ');
    return text;
}

} // namespace

void TEditor::LoadEditBuffer()
{
    // Another line that is still loaded is stored first, or its trailing blanks would stay.
    if (Doc().FEditLine != FCursorLine)
        FlushEditBuffer();
    SetEditBufferLoaded(true);
}

void TEditor::StoreEditBuffer()
{
    // The text is already in the line, so storing means forgetting the edit line and trimming
    // trailing blanks. While a line is loaded they may stay, which lets the cursor line end in
    // blanks during typing.
    TLine* line = std::exchange(Doc().FEditLine, nullptr);
    if (LineText(line).ends_with(' '))
        AssignLineText(line, sys::TrimRight(line->Text(), " "));
}

void TEditor::FlushEditBuffer()
{
    if (GetEditBufferLoaded())
        StoreEditBuffer();
}

void TEditor::EnsureEditBuffer()
{
    if (Doc().FEditLine != FCursorLine)
        LoadEditBuffer();
}

// The result tells whether the text is within kMaxLineLength; it is assigned in either case.
bool TEditor::SetEditBuffer(std::string_view text)
{
    // The text goes in first: it may be a view into the line that loading stores.
    AssignLineText(FCursorLine, text);
    LoadAssignedText();
    return text.size() <= kMaxLineLength;
}

bool TEditor::SetEditBuffer(const sys::FullText& text)
{
    AssignLineText(FCursorLine, text);
    LoadAssignedText();
    return text.Size() <= kMaxLineLength;
}

// Replaces as many characters as `text` has: "XY" at column 3 of "abcdef" gives "abXYef", and "X"
// at column 5 of "ab" gives "ab  X". Empty text returns early and does not mark the document as
// modified.
bool TEditor::OverwriteText(const sys::FullText& text, int col)
{
    if (text.Empty())
        return true;
    return SetEditBuffer(PaddedTo(FCursorLine->FullText(), col).Replace(col - 1, text.Size(), text));
}

bool TEditor::InsertText(const sys::FullText& text, int col)
{
    return SetEditBuffer(PaddedTo(FCursorLine->FullText(), col).Insert(col - 1, text));
}

bool TEditor::OverwriteText(std::string_view text, int col)
{
    return text.empty() || SetEditBuffer(PaddedTo(EditBuffer(), col).replace(col - 1, text.size(), text));
}

bool TEditor::InsertText(std::string_view text, int col)
{
    return SetEditBuffer(PaddedTo(EditBuffer(), col).insert(col - 1, text));
}

bool TEditor::DeleteText(int col, int count)
{
    // Outside the text nothing changes and the document is not marked as modified. A count beyond
    // the end is cut by erase: 9 characters from column 5 of "abcdef" leave "abcd".
    if (count > 0 && col >= 1 && col <= FCursorLine->Length())
        SetEditBuffer(std::string(EditBuffer()).erase(col - 1, count));
    return true;
}

bool TEditor::InsertionFits(int length, int col) const
{
    // Trailing blanks do not count as used, but the padding up to `col` does: with 7 characters
    // used and column 12, the insertion starts after 11.
    const int used = static_cast<int>(sys::TrimRight(EditBuffer(), " ").size());
    return std::max(used, col - 1) + length <= kMaxLineLength;
}

void TEditor::LoadAssignedText()
{
    EnsureEditBuffer();
    SetModified(true);
}

void TEditor::StoreLineText(TLine* line, std::string_view text)
{
    AssignLineText(line, text);
    StoreAssignedText(line);
}

void TEditor::StoreLineText(TLine* line, const sys::FullText& text)
{
    AssignLineText(line, text);
    StoreAssignedText(line);
}

// The loaded line is stored first, because `line` takes its place as edit line just long enough to
// be trimmed. Afterwards no line is loaded, and EnsureEditBuffer has to load the cursor line
// again.
void TEditor::StoreAssignedText(TLine* line)
{
    FlushEditBuffer();
    Doc().FEditLine = line;
    StoreEditBuffer();
    SetModified(true);
}

} // namespace quorvan
