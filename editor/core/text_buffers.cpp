// Text as one buffer: out of the document, into it, and from a file or the clipboard.
#include "editor/Editors.h"

#include "editor/text/code_pages.h"
#include "editor/text/text_pieces.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

bool OpenClipboardFor(TEditor& editor)
{
    if (ClipboardOpen())
        return true;
    editor.ShowError(MessageText(TText::ClipboardError) + ".");
    return false;
}

} // namespace

std::optional<std::string> TEditor::GetBlockBuffer()
{
    FlushEditBuffer();
    OrderBlockColumns();
    return BuildBlockBuffer(GetBlock(), GetBlockMode());
}

std::optional<std::string> TEditor::BuildBlockBuffer(const TBlock& block, TBlockMode mode) const
{
    const auto& [begin, end] = block;
    if (!block.IsSet() || !PosBefore(begin, end))
        return std::nullopt;
    // Growing step by step would copy a long text several times.
    std::size_t size = end.Col;
    for (const TLine* line = begin.Line; line != end.Line; line = line->Next)
        size += (mode == bmColumn ? end.Col : line->Length()) + kLineEnd.size();
    std::string buffer;
    buffer.reserve(size);
    for (const TLine* line = begin.Line;; line = line->Next) {
        const int from = mode == bmColumn || line == begin.Line ? begin.Col : 1;
        const int count = mode == bmColumn || line == end.Line ? std::max(end.Col - from, 0) : kToLineEnd;
        buffer += CopyFromLine(line, from, count);
        if (line == end.Line)
            return buffer;
        buffer += kLineEnd;
    }
}

// Through GetBlockBuffer, in which a derived class joins the lines of a paragraph.
std::optional<std::string> TEditor::GetRangeBuffer(TLine* first, TLine* last)
{
    FlushEditBuffer();
    const TScopedValue block(Doc().FBlock, {{first, 1}, {last, last->Length() + 1}});
    const TScopedValue mode(Doc().FBlockMode, bmStream);
    return GetBlockBuffer();
}

std::optional<std::string> TEditor::GetAllTextBuffer()
{
    return GetRangeBuffer(GetFirstLine(), GetLastLine());
}

std::optional<std::string> TEditor::GetLinesBuffer(TLinePos from, TLinePos to)
{
    if (from >= to || from.LineNo < 1 || to.LineNo > GetLineCount())
        return std::nullopt;
    return GetRangeBuffer(GetLine(from.LineNo), GetLine(to.LineNo));
}

std::optional<std::string> TEditor::GetTextBuffer(bool blockOnly)
{
    return blockOnly ? GetBlockBuffer() : GetAllTextBuffer();
}

void TEditor::InsertTextBuffer(std::string_view buffer, bool mark)
{
    if (buffer.empty() || IsReadOnly())
        return;
    if (GetBlockMode() == bmColumn) {
        InsertColumnText(buffer);
        return;
    }
    SaveLinesUndo(FCursorLine, FCursorLine);
    const TTextPos end = InsertStreamText(buffer, mark);
    if (!PersistentBlocks())
        SetCursorPos({LineIndex(end.Line), std::min(end.Col, kMaxLineLength)});
    RepaintAllViews();
}

// What does not fit goes on in new lines. The result lies behind the text.
TTextPos TEditor::StoreOverflowing(TLine* line, std::string_view text)
{
    while (sys::TrimRight(text, " ").size() > kMaxLineLength) {
        StoreLineText(line, text.substr(0, kMaxLineLength));
        text.remove_prefix(kMaxLineLength);
        line = InsertLineAfter(line);
    }
    StoreLineText(line, text);
    return {line, std::min<int>(text.size(), kMaxLineLength) + 1};
}

TTextPos TEditor::InsertStreamText(std::string_view buffer, bool mark)
{
    if (buffer.empty())
        return {};
    const TTextPos start{FCursorLine, FCursorCol};
    const std::string tail = CopyFromLine(start.Line, start.Col);
    std::string text = CopyFromLine(start.Line, 1, start.Col - 1);
    TLine* line = start.Line;
    TTextPos end;
    while (true) {
        const TTextPiece piece = TakeTextPiece(buffer, GetTabSize(), kMaxLineLength);
        text += piece.text;
        end = StoreOverflowing(line, text);
        if (!piece.endsLine)
            break;
        line = InsertLineAfter(end.Line);
        text.clear();
    }
    TLine* last = StoreOverflowing(end.Line, CopyFromLine(end.Line, 1, end.Col - 1) + tail).Line;

    MarkBlock(mark && GetBlockMode() == bmStream ? TBlock{start, end} : GetBlock());
    UpdateScrollBarsAllViews();
    LinesModified(start.Line, last);
    return end;
}

// Gives the last line that the text of `line` takes up afterwards.
TLine* TEditor::InsertColumnPiece(TLine* line, std::string_view piece)
{
    const std::string text = CopyFromLine(line, 1, FCursorCol - 1).append(piece) + CopyFromLine(line, FCursorCol);
    CountEditForAutoSave();
    SaveLinesUndo(line, line, uaReplaceLine);
    return StoreOverflowing(line, text).Line;
}

void TEditor::InsertColumnText(std::string_view buffer)
{
    if (buffer.empty() || IsReadOnly())
        return;
    const auto lock = LockUpdate();
    TBlock block{{FCursorLine, FCursorCol}, {}};
    for (TLine* line = FCursorLine; !buffer.empty();) {
        const TTextPiece piece = TakeRawPiece(buffer);
        block.End = {line, std::min<int>(FCursorCol + piece.text.size(), kMaxLineLength)};
        line = InsertColumnPiece(line, piece.text);
        // The record of the piece covers the new line, so that one undo takes back the whole column.
        line = piece.endsLine && !line->Next ? InsertLineAfter(line) : line->Next;
    }
    MarkBlock(block);
}

// A UTF-8 file takes the look-alikes that the transcript shows, so that a character that code page 850 lacks is
// not torn into the bytes of its sequence.
std::optional<std::string> TEditor::ReadFileToBuffer(const std::string& fileName)
{
    FReadByteOrderMark = false;
    std::optional<std::string> buffer = sys::ReadFile(fileName);
    if (!buffer || buffer->empty())
        return buffer;
    AfterFileRead(*buffer);
    if (ReadsAsUtf8(*buffer)) {
        FReadByteOrderMark = buffer->starts_with(kUtf8ByteOrderMark);
        if (FReadByteOrderMark)
            buffer->erase(0, kUtf8ByteOrderMark.size());
        if (GetAnsiDisplay())
            Utf8ToAnsiBuffer(*buffer);
        else
            *buffer = sys::FromUtf8(*buffer);
    } else if (GetAnsiFile() && !GetAnsiDisplay()) {
        AnsiToCp850Buffer(*buffer);
    } else if (!GetAnsiFile() && GetAnsiDisplay()) {
        Cp850ToAnsiBuffer(*buffer);
    }
    return buffer;
}

// The toolkit reads and writes the clipboard in code page 850, whatever the document shows.
bool TEditor::SetClipboardText(std::string_view text)
{
    if (!OpenClipboardFor(*this))
        return false;
    ClipboardSetText(FromDisplayCharset(text));
    return true;
}

std::optional<std::string> TEditor::_GetClipboardText() // NOLINT(bugprone-reserved-identifier)
{
    if (!OpenClipboardFor(*this))
        return std::nullopt;
    const std::optional<std::string> text = ClipboardGetData();
    if (!text || text->empty())
        return std::nullopt;
    return ToDisplayCharset(*text);
}

} // namespace quorvan
