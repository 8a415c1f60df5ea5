// Reading lines, and their way into and out of the document.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {

int TEditor::LineDistance(const TLine* from, const TLine* to) const
{
    if (!from || !to)
        return 0;
    const int difference = LineIndex(to) - LineIndex(from);
    return difference < 0 ? difference - 1 : difference + 1;
}

std::string TEditor::CopyFromLine(const TLine* line, int start, int count) const
{
    if (!line || start < 1 || start > kMaxLineLength)
        return {};
    // The start is held at the text's length because substr throws beyond it. A start behind the
    // text gives an empty part, which the count can still fill with blanks.
    std::string part(line->Text().substr(std::min(start - 1, line->Length())));
    // A negative count takes the rest of the line. Otherwise the part is padded or cut to the
    // count, within kMaxLineLength: "abc" from 3 with count 4 gives "c" and three blanks.
    if (count >= 0)
        part.resize(std::min(count, kMaxLineLength - start + 1), ' ');
    return part;
}

sys::FullText TEditor::CopyFullFromLine(const TLine* line, int start, int count) const
{
    if (!line || !line->HasStandIns())
        return sys::FullText(CopyFromLine(line, start, count));
    if (start < 1 || start > kMaxLineLength)
        return {};
    sys::FullText part = line->FullText().Substr(std::min(start - 1, line->Length()));
    if (count >= 0)
        part.Resize(std::min(count, kMaxLineLength - start + 1), ' ');
    return part;
}

// The table can still name a line whose marker was cleared or replaced, since ClearMarker resets
// just the flags. So the line's own bits decide; they hold the digit plus 1, and 0 means no
// marker.
TLine* TEditor::FindMarkerLine(int markerBits) const
{
    TLine* line = markerBits >= 1 && markerBits <= kMarkerCount ? Doc().FMarkerLines[markerBits - 1] : nullptr;
    return line && static_cast<int>(line->Flags & lfMarkerMask) == markerBits ? line : nullptr;
}

std::optional<TLinePos> TEditor::GetMarkerPosition(int marker) const
{
    const TLine* line = FindMarkerLine(marker + 1);
    if (!line)
        return std::nullopt;
    return TLinePos{LineIndex(line), Doc().FMarkerCols[marker]};
}

int TEditor::NextTabColumn(const TLine* referenceLine, int col)
{
    FlushEditBuffer();
    while (referenceLine && referenceLine->Length() == 0)
        referenceLine = referenceLine->Prev();
    // When the search upwards finds no text, this one character keeps front() valid and sends
    // columns from 2 on to the fixed stops.
    const std::string_view text = referenceLine ? referenceLine->Text() : "!";
    if (col <= 1 && text.front() != ' ')
        return 1;
    // Behind the text the stops form a fixed grid: with a tab size of 4, columns 2 to 5 give 5 and
    // column 6 gives 9.
    if (col > static_cast<int>(text.size()))
        return std::min(((col - 2) / GetTabSize() + 1) * GetTabSize() + 1, kMaxLineLength);

    // Starting one cell before col lets a word that begins at col count: in "ab cd", columns 2 to
    // 4 give 4. Column 5 finds no further word and gives 6, just behind the text.
    const std::size_t gap = text.find(' ', std::max(col - 2, 0));
    const std::size_t wordStart = std::min(text.find_first_not_of(' ', gap), text.size());
    return std::min(static_cast<int>(wordStart) + 1, kMaxLineLength);
}

void TEditor::AssignLineText(TLine* line, std::string_view text)
{
    DropHistoryIfUnrecorded();
    if (line->HasStandIns())
        Doc().FLines.SetText(line, text, sys::CarryStandIns(line->FullText(), text));
    else
        Doc().FLines.SetText(line, text);
    // The text is stored even if AcceptLineText turns it down; the flag merely records the answer.
    line->SetFlag(lfRejected, !AcceptLineText(line));
}

void TEditor::AssignLineText(TLine* line, std::string_view text, std::span<const sys::StandIn> standIns)
{
    DropHistoryIfUnrecorded();
    Doc().FLines.SetText(line, text, standIns);
    line->SetFlag(lfRejected, !AcceptLineText(line));
}

TLine* TEditor::InsertLineAfter(TLine* line)
{
    DropHistoryIfUnrecorded();
    TLine* added = Doc().FLines.InsertAfter(line);
    SetModified(true);
    return added;
}

TLine* TEditor::InsertLinesAfter(TLine* line, int count)
{
    DropHistoryIfUnrecorded();
    for (; count > 0; --count)
        line = Doc().FLines.InsertAfter(line);
    SetModified(true);
    return line;
}

// Gives the line before the removed one, so null means either a refusal or that the first line
// went. The document's only line is refused, which also guarantees an heir below.
TLine* TEditor::RemoveLine(TLine* line)
{
    if (!line || GetLineCount() == 1)
        return nullptr;
    DropHistoryIfUnrecorded();
    TLine* previous = line->Prev();
    TLine* heir = line->Next() ? line->Next() : previous;
    if (Doc().FEditLine == line)
        Doc().FEditLine = nullptr;
    // Links to the line are mended while it is still in the list, because the heir and the new
    // block columns are worked out from its neighbours.
    std::ranges::replace(Doc().FMarkerLines, line, nullptr);
    MendBlockLinks(line, heir);
    for (TTextPos* kept : Doc().FKeptPositions) {
        if (kept->Line == line)
            kept->Line = heir;
    }
    for (const auto* views : {&Doc().FViews, &Doc().FDetachedViews}) {
        for (TEditor* view : *views)
            view->MendViewLinks(line, heir);
    }
    Doc().FLines.Remove(line);
    SetModified(true);
    return previous;
}

TLine* TEditor::RemoveAllLines()
{
    ClearUndoHistory(); // its records number lines of a text that has gone
    TLine* const fresh = Doc().FLines.ReplaceAll([this](TLine* heir) {
        Doc().FEditLine = nullptr;
        Doc().FMarkerLines.fill(nullptr);
        for (TTextPos* end : {&Doc().FBlock.Begin, &Doc().FBlock.End}) {
            if (end->Line)
                *end = {heir, 1};
        }
        for (TTextPos* kept : Doc().FKeptPositions) {
            if (kept->Line)
                *kept = {heir, 1};
        }
        for (const auto* views : {&Doc().FViews, &Doc().FDetachedViews}) {
            for (TEditor* view : *views)
                view->MendAllViewLinks(heir);
        }
    });
    SetModified(true);
    return fresh;
}

void TEditor::MendAllViewLinks(TLine* heir)
{
    FCursorLine = heir;
    FTopLine = heir;
    FSavedCursorLine = nullptr;
    FFoundText = {};
    Invalidate();
    AllLinesLeaving(heir);
}

void TEditor::MendViewLinks(TLine* leaving, TLine* heir)
{
    if (FCursorLine == leaving)
        FCursorLine = heir;
    if (FTopLine == leaving)
        FTopLine = heir;
    if (FSavedCursorLine == leaving)
        FSavedCursorLine = nullptr;
    // With one end gone the range no longer covers what was found, so both ends are dropped.
    if (FFoundText.Begin.Line == leaving || FFoundText.End.Line == leaving)
        FFoundText = {};
    Invalidate();
    LineLeaving(leaving, heir);
}

void TEditor::MendBlockLinks(const TLine* leaving, TLine* heir)
{
    for (TTextPos* end : {&Doc().FBlock.Begin, &Doc().FBlock.End}) {
        if (end->Line != leaving)
            continue;
        end->Line = heir;
        // A stream block's end moves to where the removed line was: the start of the next line, or
        // the end of the previous one if the last line goes. In other modes the column stays, as
        // it is an edge of the block.
        if (GetBlockMode() == bmStream)
            end->Col = heir == leaving->Next() ? 1 : std::min(heir->Length() + 1, kMaxLineLength);
    }
}

// Changes made while undo is off leave no record, so older records would no longer fit the text.
// Callers run this before they change a line.
void TEditor::DropHistoryIfUnrecorded()
{
    if (Doc().FUndoDisabled && !(GetUndoList().empty() && GetRedoList().empty()))
        ClearUndoHistory();
}

} // namespace quorvan
