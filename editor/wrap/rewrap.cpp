#include "editor/WrapEd.h"
#include "editor/text/line_breaking.h"

#include <algorithm>

namespace quorvan {
namespace {

using TTexts = std::span<const std::string_view>;

constexpr int kParagraphsBetweenClocks = 32;

std::vector<int> LengthsOf(TTexts texts)
{
    std::vector<int> lengths;
    for (const std::string_view text : texts)
        lengths.push_back(static_cast<int>(text.size()));
    return lengths;
}

// Narrows both down to where they differ, but leaves each a line. Gives the number of lines dropped in front.
int DropEqualEnds(TTexts& a, TTexts& b)
{
    int front = 0;
    for (; a.size() > 1 && b.size() > 1 && a.front() == b.front(); ++front) {
        a = a.subspan(1);
        b = b.subspan(1);
    }
    while (a.size() > 1 && b.size() > 1 && a.back() == b.back()) {
        a = a.first(a.size() - 1);
        b = b.first(b.size() - 1);
    }
    return front;
}

} // namespace

void TWrapEditor::WrapAfterEdit()
{
    if (!FRewrapSuppressed)
        WrapParagraph(CursorLineNo());
}

bool TWrapEditor::WrapParagraph(int lineNo)
{
    TLine* const line = GetLine(lineNo);
    if (FRewrapSuppressed || !line)
        return false;
    UpdateWrapColumn(line);

    const TScopedValue keepModified(Doc().FModified, GetModified());
    const auto compound = CompoundUndo();
    const TScopedValue rebroken(FRebroken, false);
    const int oldLineCount = GetLineCount();
    RewrapFrom(line);
    SetParagraphEnd(GetLastLine(), true);
    if (FRebroken)
        ShowCursorInAllViews();
    return GetLineCount() != oldLineCount;
}

void TWrapEditor::WrapAll()
{
    if (FSettingUp || !FDocOwner)
        return;
    if (FDocOwner != this) {
        WrapOwner().WrapAll();
        return;
    }
    if (FRewrapTimer)
        FRewrapTimer->Stop();
    const auto lock = LockUpdate();
    UpdateWrapColumn(FCursorLine);

    // A window that shows the first line goes on doing so; any other keeps its cursor in the same row.
    std::vector<std::pair<TEditor*, int>> cursorRows;
    for (TEditor* view : Views()) {
        static_cast<TWrapEditor*>(view)->PrepareWrap(view->CursorLine());
        if (view->TopLine() != GetFirstLine())
            cursorRows.emplace_back(view, view->CursorRow());
    }

    const TScopedValue keepModified(Doc().FModified, GetModified());
    const auto noUndo = DisableUndo();
    const auto deadline = ClockNow() + WrapOwner().rewrapSliceTime;
    FPendingRewrap = {{1, GetLineCount()}};
    ++FRewrapPass;
    for (TEditor* view : Views())
        WrapShownLines(*view);
    for (const auto& [view, row] : cursorRows) {
        view->SetTopLine(GetLine(std::max(view->CursorLineNo() - row + 1, 1)));
        WrapShownLines(*view);
    }
    if (!RewrapSlice(deadline))
        StartRewrapSlices();
    ClearUndoHistory();

    for (TEditor* view : Views())
        static_cast<TWrapEditor*>(view)->ShowFromFirstColumn();
    ShowCursorInAllViews();
}

// Scrolling to the right has taken the cursor along, maybe far behind the end of its line. Where the text now fits
// the window, the cursor comes back to that end, so that the window shows the text from its first column.
void TWrapEditor::ShowFromFirstColumn()
{
    if (!NeedsHorizontalScroll() && FCursorCol > std::max(VisibleCols(), 1))
        SetCursorCol(std::min(FCursorCol, FCursorLine->Length() + 1));
    SetCursorWinCol(FCursorCol);
}

bool TWrapEditor::RewrapPending() const
{
    const TWrapEditor& owner = WrapOwner();
    return !owner.FPendingRewrap.empty() || (owner.FRewrapTimer && owner.FRewrapTimer->Running());
}

void TWrapEditor::FinishRewrap()
{
    TWrapEditor& owner = WrapOwner();
    if (owner.FRewrapTimer && owner.FRewrapTimer->Running())
        owner.WrapAll();
    while (!owner.FPendingRewrap.empty())
        owner.RewrapNextSlice();
}

// Paragraph by paragraph from the front, until the time is up. Every range ends with a whole paragraph.
bool TWrapEditor::RewrapSlice(TClock::time_point deadline)
{
    int paragraphs = 0;
    while (!FPendingRewrap.empty()) {
        TLineRange& range = FPendingRewrap.front();
        TLine* line = range.first <= range.last ? GetLine(range.first) : nullptr;
        for (line = line ? ParagraphFirstLine(line) : nullptr; line && LineIndex(line) <= range.last;) {
            line = RewrapFrom(line)->Next();
            range.first = line ? LineIndex(line) : range.last + 1;
            // The clock costs more than a short paragraph does: it is read after the first, and then seldom.
            if (paragraphs++ % kParagraphsBetweenClocks == 0 && ClockNow() >= deadline)
                return false;
        }
        FPendingRewrap.erase(FPendingRewrap.begin());
    }
    SetParagraphEnd(GetLastLine(), true);
    return true;
}

bool TWrapEditor::RewrapNextSlice()
{
    UpdateWrapColumn(FCursorLine);
    const TScopedValue keepModified(Doc().FModified, GetModified());
    const auto noUndo = DisableUndo();
    const TScopedValue rebroken(FRebroken, false);
    const bool done = RewrapSlice(ClockNow() + WrapOwner().rewrapSliceTime);
    if (FRebroken)
        ShowCursorInAllViews();
    return done;
}

// The paragraphs of the rows that the view shows, and of its cursor.
void TWrapEditor::WrapShownLines(const TEditor& view)
{
    RewrapFrom(ParagraphFirstLine(view.CursorLine()));
    for (TLine* line = ParagraphFirstLine(view.TopLine());
         line && LineIndex(line) < view.TopLineNo() + view.VisibleRows();)
        line = RewrapFrom(line)->Next();
}

// Not while another operation is under way, which a dialog or a message box of its own may have interrupted, be it
// that of a key, a click, a menu or of anyone else.
bool TWrapEditor::MayRewrapNow() const
{
    if (Application->InNestedLoop())
        return false;
    return std::ranges::none_of(Views(), [](const TEditor* view) {
        return view->UpdateLocked() || static_cast<const TWrapEditor*>(view)->FKeyDepth > 0;
    });
}

// The lines behind `lineNo` have moved by `by`: one line has come after it, or it has gone.
void TWrapEditor::MovePendingLines(int lineNo, int by)
{
    for (TLineRange& range : WrapOwner().FPendingRewrap) {
        if (range.first > lineNo)
            range.first += by;
        if (range.last > lineNo || (by < 0 && range.last == lineNo))
            range.last += by;
    }
}

void TWrapEditor::Paint(const TRect& rect)
{
    if (FDocOwner)
        WrapWhatIsShown();
    TEditor::Paint(rect);
}

void TWrapEditor::WrapWhatIsShown()
{
    TWrapEditor& owner = WrapOwner();
    const auto shown = [&] { return TShownWrap{TopLine(), CursorLine(), VisibleRows(), FRewrapPass}; };
    if (owner.FPendingRewrap.empty() || FShownWrap == shown() || !owner.MayRewrapNow())
        return;
    const TScopedValue keepModified(Doc().FModified, GetModified());
    const auto noUndo = DisableUndo();
    const TScopedValue rebroken(owner.FRebroken, false);
    owner.UpdateWrapColumn(owner.FCursorLine);
    owner.WrapShownLines(*this);
    FShownWrap = shown();
    if (!owner.FRebroken)
        return;
    // Another view may show the lines that have been broken anew.
    for (TEditor* view : Views()) {
        if (view != this)
            view->Invalidate();
    }
    UpdateScrollBarsAllViews();
}

// Gives the paragraph's last line.
TLine* TWrapEditor::RewrapFrom(TLine* first)
{
    for (;;) {
        TLine* last = first;
        while (!IsParagraphEnd(last) && last->Next() && !IsHyphenated(last))
            last = last->Next();
        last = RewrapRun(first, last);
        if (IsParagraphEnd(last) || !last->Next())
            return last;

        const bool joins = FitsWithoutHyphen(last->Text(), last->Next()->Text(), FWrapColumn);
        if (joins)
            DropHyphen(last);
        first = joins ? last : last->Next();
    }
}

// Breaks first..last anew and gives the last of the new lines, which ends as `last` did.
TLine* TWrapEditor::RewrapRun(TLine* first, TLine* last)
{
    if (first == last && first->Length() <= FWrapColumn)
        return last;
    std::string text;
    std::vector<std::string_view> oldTexts;
    bool plain = true;
    for (const TLine* line = first; line != last->Next(); line = line->Next()) {
        text += oldTexts.emplace_back(line->Text());
        plain = plain && !line->HasStandIns();
    }
    // The stand-ins of the lines, in the paragraph's text, go with it to wherever its lines now break.
    sys::FullText paragraph;
    if (!plain) {
        for (const TLine* line = first; line != last->Next(); line = line->Next())
            paragraph.Append(line->FullText());
    }
    PrepareRewrapBuffer(text);
    if (!plain && text != paragraph.text)
        paragraph = sys::FullText(text, sys::CarryStandIns(paragraph, text));
    const std::vector<std::string_view> newTexts = BreakParagraph(text, FWrapColumn);

    if (newTexts != oldTexts) {
        TTexts oldPart = oldTexts;
        TTexts newPart = newTexts;
        const int unchanged = DropEqualEnds(oldPart, newPart);
        // A plain paragraph's lines take their texts as they are.
        std::vector<std::vector<sys::StandIn>> standIns;
        for (const std::string_view part : plain ? TTexts() : newPart)
            standIns.push_back(paragraph.Substr(part.data() - text.data(), part.size()).standIns);
        ReplaceLines(GetLine(LineIndex(first) + unchanged), LengthsOf(oldPart), newPart, standIns);
    }
    TLine* line = first;
    for (std::size_t i = 1; i < newTexts.size(); ++i, line = line->Next())
        SetSoftBreak(line);
    return line;
}

void TWrapEditor::ReplaceLines(TLine* first, std::span<const int> oldLengths, TTexts texts,
                               std::span<const std::vector<sys::StandIn>> standIns)
{
    const int oldCount = static_cast<int>(oldLengths.size());
    const int newCount = static_cast<int>(texts.size());
    TLine* const oldLast = GetLine(LineIndex(first) + oldCount - 1);
    const std::uint32_t lastFlags = oldLast->Flags;
    const TRebreak rebreak(Doc().FLines, first, oldLengths, LengthsOf(texts));
    const std::vector<TRebreak::Looks> looks = rebreak.NewLooks();

    FlushEditBuffer();
    SaveLinesUndo(first, oldLast);
    TLine* last = oldLast;
    for (int count = oldCount; count < newCount; ++count)
        last = InsertLineAfter(last);
    for (int i = 0; i < newCount; ++i) {
        last = i == 0 ? first : last->Next();
        AssignLineText(last, texts[i], standIns.empty() ? std::span<const sys::StandIn>() : standIns[i]);
        SetAttrList(last, looks[i].attrs);
        last->SetFlag(lfStderr, looks[i].isStderr);
    }
    SetWrapFlags(last, lastFlags);

    MoveMarkers(rebreak);
    SetBlock({rebreak.Follow(GetBlock().Begin), rebreak.Follow(GetBlock().End)});
    for (TTextPos* kept : Doc().FKeptPositions)
        *kept = rebreak.Follow(*kept);
    for (TEditor* view : Views())
        static_cast<TWrapEditor*>(view)->FollowRebreak(rebreak);
    for (int count = oldCount; count > newCount; --count)
        RemoveLine(last->Next());
    LinesModified(first, last);
    FRebroken = true;
}

// A line carries one marker, so of two that come to the same line only one stays.
void TWrapEditor::MoveMarkers(const TRebreak& rebreak)
{
    std::vector<std::pair<int, TTextPos>> moved;
    for (int digit = 0; digit < kMarkerCount; ++digit) {
        const TTextPos pos{FindMarkerLine(digit + 1), Doc().FMarkerCols[digit]};
        if (const TTextPos target = rebreak.Follow(pos); target != pos)
            moved.emplace_back(digit, target);
    }
    for (const auto& [digit, target] : moved)
        SetMarker(ToLinePos(target), digit);
}

void TWrapEditor::FollowRebreak(const TRebreak& rebreak)
{
    FollowMovedText(rebreak.Follow({FCursorLine, FCursorCol}), rebreak.Follow({FTopLine, 1}).Line);
    FFoundText = {rebreak.Follow(FFoundText.Begin), rebreak.Follow(FFoundText.End)};
    FBlockMoveSource = rebreak.Follow(FBlockMoveSource);
}

void TWrapEditor::DropHyphen(TLine* line)
{
    SaveLinesUndo(line, line);
    AssignLineText(line, line->Text().substr(0, line->Text().size() - 1));
    SetSoftBreak(line);
    FRebroken = true;
}

void TWrapEditor::ShowCursorInAllViews()
{
    for (TEditor* view : Views()) {
        view->SetCursorLine(view->CursorLine());
        view->SetCursorCol(view->CursorCol());
    }
    OrderBlockColumns();
    UpdateScrollBarsAllViews();
    RepaintAllViews();
}

} // namespace quorvan
