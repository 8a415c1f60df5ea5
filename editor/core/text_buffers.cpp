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

std::optional<sys::FullText> TEditor::GetBlockBuffer()
{
    FlushEditBuffer();
    OrderBlockColumns();
    return BuildBlockBuffer(GetBlock(), GetBlockMode());
}

std::optional<sys::FullText> TEditor::BuildBlockBuffer(const TBlock& block, TBlockMode mode) const
{
    const auto& [begin, end] = block;
    if (!block.IsSet() || !PosBefore(begin, end))
        return std::nullopt;
    // Growing step by step would copy a long text several times.
    std::size_t size = end.Col;
    for (const TLine* line = begin.Line; line != end.Line; line = line->Next())
        size += (mode == bmColumn ? end.Col : line->Length()) + kLineEnd.size();
    sys::FullText buffer;
    buffer.text.reserve(size);
    for (const TLine* line = begin.Line;; line = line->Next()) {
        const int from = mode == bmColumn || line == begin.Line ? begin.Col : 1;
        const int count = mode == bmColumn || line == end.Line ? std::max(end.Col - from, 0) : kToLineEnd;
        if (line->HasStandIns())
            buffer.Append(CopyFullFromLine(line, from, count));
        else
            buffer.text += CopyFromLine(line, from, count);
        if (line == end.Line)
            return buffer;
        buffer.text += kLineEnd;
    }
}

// Through GetBlockBuffer, in which a derived class joins the lines of a paragraph.
std::optional<sys::FullText> TEditor::GetRangeBuffer(TLine* first, TLine* last)
{
    FlushEditBuffer();
    const TScopedValue block(Doc().FBlock, {{first, 1}, {last, last->Length() + 1}});
    const TScopedValue mode(Doc().FBlockMode, bmStream);
    return GetBlockBuffer();
}

std::optional<sys::FullText> TEditor::GetAllTextBuffer()
{
    return GetRangeBuffer(GetFirstLine(), GetLastLine());
}

std::optional<sys::FullText> TEditor::GetLinesBuffer(TLinePos from, TLinePos to)
{
    if (from >= to || from.LineNo < 1 || to.LineNo > GetLineCount())
        return std::nullopt;
    return GetRangeBuffer(GetLine(from.LineNo), GetLine(to.LineNo));
}

std::optional<sys::FullText> TEditor::GetTextBuffer(bool blockOnly)
{
    return blockOnly ? GetBlockBuffer() : GetAllTextBuffer();
}

void TEditor::InsertTextBuffer(const sys::FullText& buffer, bool mark)
{
    if (buffer.Empty() || IsReadOnly())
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
TTextPos TEditor::StoreOverflowing(TLine* line, sys::FullText text)
{
    while (sys::TrimRight(text.text, " ").size() > kMaxLineLength) {
        StoreLineText(line, text.Substr(0, kMaxLineLength));
        text.Erase(0, kMaxLineLength);
        line = InsertLineAfter(line);
    }
    StoreLineText(line, text);
    return {line, std::min<int>(text.Size(), kMaxLineLength) + 1};
}

TTextPos TEditor::InsertStreamText(const sys::FullText& buffer, bool mark)
{
    if (buffer.Empty())
        return {};
    const TTextPos start{FCursorLine, FCursorCol};
    const sys::FullText tail = CopyFullFromLine(start.Line, start.Col);
    sys::FullText text = CopyFullFromLine(start.Line, 1, start.Col - 1);
    TLine* line = start.Line;
    TTextPos end;
    for (std::size_t pos = 0;;) {
        const TFullPiece piece = TakeTextPiece(buffer, pos, GetTabSize(), kMaxLineLength);
        text.Append(piece.text);
        end = StoreOverflowing(line, text);
        if (!piece.endsLine)
            break;
        line = InsertLineAfter(end.Line);
        text = {};
    }
    TLine* last = StoreOverflowing(end.Line, CopyFullFromLine(end.Line, 1, end.Col - 1).Append(tail)).Line;

    MarkBlock(mark && GetBlockMode() == bmStream ? TBlock{start, end} : GetBlock());
    UpdateScrollBarsAllViews();
    LinesModified(start.Line, last);
    return end;
}

// Gives the last line that the text of `line` takes up afterwards.
TLine* TEditor::InsertColumnPiece(TLine* line, const sys::FullText& piece)
{
    sys::FullText text = CopyFullFromLine(line, 1, FCursorCol - 1);
    text.Append(piece).Append(CopyFullFromLine(line, FCursorCol));
    CountEditForAutoSave();
    SaveLinesUndo(line, line, uaReplaceLine);
    return StoreOverflowing(line, text).Line;
}

void TEditor::InsertColumnText(const sys::FullText& buffer)
{
    if (buffer.Empty() || IsReadOnly())
        return;
    const auto lock = LockUpdate();
    TBlock block{{FCursorLine, FCursorCol}, {}};
    TLine* line = FCursorLine;
    for (std::size_t pos = 0; pos < buffer.Size();) {
        const TFullPiece piece = TakeRawPiece(buffer, pos);
        block.End = {line, std::min<int>(FCursorCol + piece.text.Size(), kMaxLineLength)};
        line = InsertColumnPiece(line, piece.text);
        // The record of the piece covers the new line, so that one undo takes back the whole column.
        line = piece.endsLine && !line->Next() ? InsertLineAfter(line) : line->Next();
    }
    MarkBlock(block);
}

// A UTF-8 file takes the look-alikes that the transcript shows, so that a character that code page 850 lacks is
// not torn into the bytes of its sequence, and keeps its real characters beside them.
std::optional<sys::FullText> TEditor::ReadFileToBuffer(const sys::FullText& fileName)
{
    FReadByteOrderMark = false;
    std::optional<std::string> buffer = sys::ReadFile(fileName);
    if (!buffer)
        return std::nullopt;
    if (buffer->empty())
        return sys::FullText();
    AfterFileRead(*buffer);
    if (ReadsAsUtf8(*buffer)) {
        FReadByteOrderMark = buffer->starts_with(kUtf8ByteOrderMark);
        if (FReadByteOrderMark)
            buffer->erase(0, kUtf8ByteOrderMark.size());
        if (!GetAnsiDisplay())
            return sys::FromUtf8Full(*buffer);
        Utf8ToAnsiBuffer(*buffer);
    } else if (GetAnsiFile() && !GetAnsiDisplay()) {
        AnsiToCp850Buffer(*buffer);
    } else if (!GetAnsiFile() && GetAnsiDisplay()) {
        Cp850ToAnsiBuffer(*buffer);
    }
    return sys::FullText(std::move(*buffer));
}

// The toolkit reads and writes the clipboard with its real characters. A document shown in Windows-1252 holds no
// stand-ins.
bool TEditor::SetClipboardText(const sys::FullText& text)
{
    if (!OpenClipboardFor(*this))
        return false;
    ClipboardSetText(GetAnsiDisplay() ? sys::FullText(FromDisplayCharset(text.text)) : text);
    return true;
}

std::optional<sys::FullText> TEditor::_GetClipboardText() // NOLINT(bugprone-reserved-identifier)
{
    if (!OpenClipboardFor(*this))
        return std::nullopt;
    std::optional<sys::FullText> text = ClipboardGetData();
    if (!text || text->Empty())
        return std::nullopt;
    if (GetAnsiDisplay())
        return sys::FullText(ToDisplayCharset(text->text));
    return text;
}

} // namespace quorvan
