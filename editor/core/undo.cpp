// Undo and redo.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {
namespace {

// Keeps two lists of records, each holding block, cursor and modified flag and, for a text change,
// the lines as they were before it. Edits call SaveRangeUndo or one of its callers before they
// change the text. Undo and Redo both go through RestoreNewest, which takes the newest record from
// one list and puts its reverse on the other. Lists longer than the limit lose their oldest
// records; a negative limit means no bound, and 0 keeps nothing.
void TrimToLimit(TUndoList& list, int limit)
{
    while (limit >= 0 && static_cast<int>(list.size()) > limit)
        list.pop_front();
}

} // namespace

TUndoRecord TEditor::CaptureState(TUndoAction action) const
{
    // Positions are stored as line numbers, since a line object may be gone by the time the record
    // is used.
    return {action, GetModified(), ToLinePos(GetBlock().Begin), ToLinePos(GetBlock().End), CursorPos(), {}};
}

TUndoRecord::SavedRange TEditor::CaptureRange(int linesBefore, int linesBehind) const
{
    TUndoRecord::SavedRange range{linesBefore, linesBehind, {}};
    for (int lineNo = linesBefore + 1; lineNo <= GetLineCount() - linesBehind; ++lineNo) {
        const TLine* line = GetLine(lineNo);
        range.lines.push_back({line->FullText(), KeptLineFlags(line->Flags)});
    }
    return range;
}

void TEditor::PushUndoRecord(TUndoList& list, TUndoRecord record)
{
    // Compound records lose their own action, by which Undo knows to go on.
    if (FUndoCompound)
        record.Action = uaCompound;
    list.push_back(std::move(record));
    TrimToLimit(list, Doc().FUndoLimit);
}

void TEditor::SaveRangeUndo(int linesBefore, int linesBehind, TUndoAction action)
{
    // Text still in the edit buffer must reach its line first, or the record would miss it.
    FlushEditBuffer();
    if (Doc().FUndoDisabled)
        return;
    TUndoRecord record = CaptureState(action);
    record.Range = CaptureRange(linesBefore, linesBehind);
    PushUndoRecord(Doc().FUndoList, std::move(record));
    // After a new edit the redo records no longer fit the text.
    ClearRedoList();
}

int TEditor::SaveLinesUndo(TLine* first, TLine* last, TUndoAction action)
{
    if (!first || !last)
        return 0;
    // The two lines may be given in either order.
    const auto [from, to] = std::minmax({LineIndex(first), LineIndex(last)});
    SaveRangeUndo(from - 1, GetLineCount() - to, action);
    return to - from + 1;
}

void TEditor::ContinueLineUndo(TUndoAction action)
{
    // If the newest record has the same action and its range includes the cursor line, it already
    // holds the text from before the first of these edits. Another record would only split the
    // step.
    if (!GetUndoList().empty() && LastUndoAction() == action) {
        const auto& range = GetUndoList().back().Range;
        if (range && range->linesBefore < CursorLineNo() &&
            CursorLineNo() <= GetLineCount() - range->linesBehind) {
            ClearRedoList();
            return;
        }
    }
    SaveLinesUndo(FCursorLine, FCursorLine, action);
}

// Several movements in a row leave one record, that of the first. The redo list stays, since no
// text changes.
void TEditor::PushPositionUndo()
{
    // Within a compound step the first record holds the position that counts.
    if (!Doc().FUndoDisabled && !FUndoCompound && LastUndoAction() != uaPosition)
        PushUndoRecord(Doc().FUndoList, CaptureState(uaPosition));
}

TUndoAction TEditor::LastUndoAction() const
{
    return GetUndoList().empty() ? uaUngrouped : GetUndoList().back().Action;
}

void TEditor::ClearUndoHistory()
{
    Doc().FUndoList.clear();
    ClearRedoList();
}

void TEditor::MarkUndoHistoryModified()
{
    // Position records that lead up to the present state hold the very text that was saved.
    for (TUndoList* list : {&Doc().FUndoList, &Doc().FRedoList}) {
        // The walk starts at the newest record. For an edit followed by two position records, the
        // positions become unmodified and the edit modified.
        bool differs = false;
        for (auto record = list->rbegin(); record != list->rend(); ++record) {
            differs = differs || record->Range.has_value();
            record->Modified = differs;
        }
    }
}

void TEditor::SetUndoLimit(int limit)
{
    Doc().FUndoLimit = limit;
    TrimToLimit(Doc().FUndoList, limit);
    TrimToLimit(Doc().FRedoList, limit);
    EditStateChanged();
}

// The lines that are there take the saved texts, so that they keep their markers and output colours.
void TEditor::RestoreRange(const TUndoRecord::SavedRange& range)
{
    TLine* before = GetLine(std::min(range.linesBefore, GetLineCount()));
    // The number of lines now standing in the range. With four there and two saved, two are reused
    // and two removed below; with two there and four saved, two are inserted.
    int surplus = GetLineCount() - range.linesBefore - range.linesBehind;
    TLine* line = before;
    // No line stands for the place in front of the first one, when the range begins at the top.
    const auto following = [&] { return line ? line->Next() : GetFirstLine(); };
    for (const auto& [text, flags] : range.lines) {
        line = surplus-- > 0 ? following() : InsertLineAfter(line);
        AssignLineText(line, text);
        SetParagraphEnd(line, !(flags & lfContinued));
        SetBreakWithoutBlank(line, (flags & lfBreakNoBlank) != 0);
    }
    for (; surplus > 0; --surplus)
        RemoveLine(following());
    LinesModified(before, following());
}

// Moves one record across, turned into the record that reverses it. Gives the action that it had.
TUndoAction TEditor::RestoreNewest(TUndoList& from, TUndoList& to)
{
    CountEditForAutoSave();
    const TUndoRecord record = std::move(from.back());
    from.pop_back();

    // The reverse has to be captured before the text changes, over the same range, so that it can
    // bring back the present state.
    TUndoRecord reverse = CaptureState(record.Range ? uaUngrouped : uaPosition);
    if (record.Range) {
        reverse.Range = CaptureRange(record.Range->linesBefore, record.Range->linesBehind);
        RestoreRange(*record.Range);
    }
    PushUndoRecord(to, std::move(reverse));
    // Block and cursor are line numbers of the restored text, so they are set after the lines. The
    // modified flag also comes after them, so that the recorded value is the one that stands.
    SetBlock({ToTextPos(record.BlockBegin), ToTextPos(record.BlockEnd)});
    SetModified(record.Modified);
    SetCursorPos(record.Cursor);
    return record.Action;
}

bool TEditor::BeginRestoring(const TUndoList& from)
{
    if (IsReadOnly() || Doc().FUndoDisabled)
        return false;
    FlushEditBuffer();
    if (from.empty())
        EditStateChanged();
    return !from.empty();
}

void TEditor::Undo()
{
    if (!BeginRestoring(GetUndoList()))
        return;
    const auto lock = LockUpdate();
    while (!GetUndoList().empty()) {
        const TUndoAction action = RestoreNewest(Doc().FUndoList, Doc().FRedoList);
        // The action just undone is compared with the record now newest. A compound record always
        // leads on to the one beneath it, so the step ends with the first record that is neither
        // compound nor of the same group.
        const bool sameGroup = HasEditOption(eoGroupUndo) && action != uaUngrouped && action == LastUndoAction();
        if (action != uaCompound && !sameGroup)
            break;
    }
}

void TEditor::Redo()
{
    if (!BeginRestoring(GetRedoList()))
        return;
    const auto lock = LockUpdate();
    // One record is restored for each call. Its reverse goes straight to the undo list, not
    // through SaveRangeUndo, which would clear the remaining redo records.
    RestoreNewest(Doc().FRedoList, Doc().FUndoList);
}

} // namespace quorvan
