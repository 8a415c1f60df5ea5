#include "editor/WrapEd.h"

#include <algorithm>

namespace quorvan {
namespace {

// Two rising tones tell that only the start of a line has moved up.
void BeepPartialJoin()
{
    constexpr int kFrequencies[] = {2000, 2500};
    constexpr int kMilliseconds = 50;
    for (const int frequency : kFrequencies)
        Beep(frequency, kMilliseconds);
}

} // namespace

void TWrapEditor::CharEvent(char& character, int repeatCount)
{
    const TScopedValue inKey(FKeyDepth, FKeyDepth + 1);
    TEditor::CharEvent(character, repeatCount);
    WrapAfterEdit();
}

void TWrapEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    const TScopedValue inKey(FKeyDepth, FKeyDepth + 1);
    FTextChanged = false;
    TEditor::ScanEvent(keyCode, repeatCount);
    // A key that a map has used comes back as 0, and its command has done the re-wrapping.
    if (keyCode == 0 || IsModifierKey(keyCode))
        return;
    if (FTextChanged)
        WrapAfterEdit();
    if (const int lineEnd = FCursorLine->Length() + 1; FCursorConfined && FCursorCol > lineEnd)
        GotoPosition({CursorLineNo(), lineEnd});
}

void TWrapEditor::SetModified(bool value)
{
    TEditor::SetModified(value);
    FTextChanged = true;
}

void TWrapEditor::Undo()
{
    const TScopedValue suppressed(FRewrapSuppressed, true);
    TEditor::Undo();
}

void TWrapEditor::Redo()
{
    const TScopedValue suppressed(FRewrapSuppressed, true);
    TEditor::Redo();
}

void TWrapEditor::CursorRight()
{
    if (!FCursorConfined || FCursorCol <= FCursorLine->Length())
        TEditor::CursorRight();
    else if (FCursorLine->Next())
        GotoPosition({CursorLineNo() + 1, 1});
}

void TWrapEditor::CursorLeft()
{
    const TLine* const above = FCursorLine->Prev();
    if (FCursorConfined && FCursorCol == 1 && above)
        GotoPosition({LineIndex(above), above->Length() + (IsParagraphEnd(above) ? 1 : 2)});
    else
        TEditor::CursorLeft();
}

void TWrapEditor::CursorParagraphEnd()
{
    const TLine* const last = ParagraphLastLine(FCursorLine);
    if (last->Length() > 0)
        GotoPosition({LineIndex(last), last->Length() + 1});
}

// The line has just been split: its lower part ends as the whole did.
void TWrapEditor::EndParagraphAt(TLine* upper)
{
    SetWrapFlags(upper->Next(), upper->Flags);
    SetWrapFlags(upper, 0);
    RepaintAllViews();
}

void TWrapEditor::SplitLine()
{
    const int oldLineCount = GetLineCount();
    TEditor::SplitLine();
    if (GetLineCount() > oldLineCount)
        EndParagraphAt(FCursorLine);
}

void TWrapEditor::NewLine()
{
    if (IsReadOnly())
        return;
    const bool inside = FCursorCol > 1;
    TEditor::NewLine();
    EndParagraphAt(FCursorLine->Prev());
    if (inside)
        WrapParagraph(CursorLineNo());
}

bool TWrapEditor::SkipSoftBreak()
{
    if (IsParagraphEnd(FCursorLine))
        return false;
    if (FCursorLine->Length() == 0) {
        DeleteLine();
        return true;
    }
    if (FCursorLine->Text().find_first_not_of(' ', FCursorCol - 1) != std::string_view::npos)
        return false;
    GotoPosition({CursorLineNo() + 1, 1});
    return true;
}

// Not when the text under the cursor has just moved, or the cursor has passed a soft break instead.
bool TWrapEditor::MayDeleteAtCursor()
{
    return !IsReadOnly() && !WrapParagraph(CursorLineNo()) && !SkipSoftBreak();
}

void TWrapEditor::DeleteWordRight()
{
    if (MayDeleteAtCursor())
        TEditor::DeleteWordRight();
}

void TWrapEditor::DeleteChar()
{
    if (KeyDeletesBlock() || MayDeleteAtCursor()) {
        TEditor::DeleteChar();
        WrapAfterEdit();
    }
}

void TWrapEditor::DeleteWordLeft()
{
    if (FCursorCol == 1)
        Backspace();
    else
        TEditor::DeleteWordLeft();
    WrapAfterEdit();
}

void TWrapEditor::Backspace()
{
    if (FCursorCol > 1 || KeyDeletesBlock())
        TEditor::Backspace();
    else if (FCursorLine->Prev() && !IsReadOnly())
        JoinWithLineAbove();
    WrapAfterEdit();
}

// Deletes what stands before column 1: the end of a paragraph, or else the last character of the line above. The
// re-wrap that follows moves up as much as fits, so no line is ever too long for it.
void TWrapEditor::JoinWithLineAbove()
{
    TLine* const above = FCursorLine->Prev();
    const int deleted = !IsParagraphEnd(above) && above->Length() > 0 ? 1 : 0;
    const int col = above->Length() + 1 - deleted;
    if (IsReadOnlyAt({LineIndex(above), col}))
        return;
    CountEditForAutoSave();
    if (above->Length() + FCursorLine->Length() > kMaxLineLength)
        BeepPartialJoin();

    SaveLinesUndo(above, FCursorLine);
    SetCursorLine(above);
    SetCursorCol(std::min(col, kMaxLineLength));
    DeleteText(col, deleted);
    ClampBlockColumns();
    SetSoftBreak(above);
    SetModified(true);
    LineModified(above);
    RepaintAllViews();
}

void TWrapEditor::DeleteBlock()
{
    TEditor::DeleteBlock();
    WrapParagraph(LineIndex(GetBlock().Begin.Line));
}

void TWrapEditor::MoveBlock()
{
    const TBlock source = GetBlock();
    if (GetBlockMode() == bmColumn || !source.IsSet()) {
        TEditor::MoveBlock();
        return;
    }
    const bool carriesLines = source.Begin.Line != source.End.Line && !LineInBlock(FCursorLine);
    const std::uint32_t cursorFlags = FCursorLine->Flags;
    const std::uint32_t beginFlags = source.Begin.Line->Flags;
    const std::uint32_t endFlags = source.End.Line->Flags;
    TEditor::MoveBlock();
    const TBlock& moved = GetBlock();
    if (moved.Begin == source.Begin)
        return;

    // Three lines have exchanged their ends.
    if (carriesLines) {
        SetWrapFlags(moved.Begin.Line, beginFlags);
        SetWrapFlags(moved.End.Line, cursorFlags);
        SetWrapFlags(source.Begin.Line, endFlags);
    }
    FBlockMoveSource = source.Begin;
    WrapParagraph(LineIndex(FBlockMoveSource.Line));
    WrapParagraph(LineIndex(moved.Begin.Line));
    WrapParagraph(LineIndex(moved.End.Line));
}

} // namespace quorvan
