#include "editor/WrapEd.h"

#include <algorithm>
#include <cmath>

namespace quorvan {
namespace {

constexpr int kColumnsKeptFree = 6;
constexpr int kNarrowestRewrap = 30;

// A longer text is re-wrapped only when the window's edge has come to rest.
constexpr int kMostLinesWrappedAtOnce = 10000;
constexpr int kEdgeAtRestMs = 150;
// Between two slices of a re-wrap, the event loop takes what has come.
constexpr int kSliceIntervalMs = 1;

} // namespace

int TWrapEditor::ColumnsInWindow() const
{
    return FCharWidth > 0 ? static_cast<int>(std::lround(ClientWidth() / FCharWidth)) - kColumnsKeptFree : 0;
}

void TWrapEditor::CalcWrapColumn()
{
    FWindowWrapColumn = std::clamp(ColumnsInWindow(), kMinWrapColumn, kMaxWrapColumn);
}

void TWrapEditor::UpdateWrapColumn(const TLine* line)
{
    CalcWrapColumn();
    PrepareWrap(line);
    UpdateWrapScrollBars();
}

void TWrapEditor::UpdateWrapScrollBars()
{
    const TScrollBars kind = NeedsHorizontalScroll() ? sbkBoth : sbkVertical;
    if (kind == FScrollBarKind)
        return;
    // This may happen in the middle of an edit, whose cursor a new scroll bar must not push away.
    const TTextPos cursor{FCursorLine, FCursorCol};
    SetScrollBarKind(kind);
    UpdateMetrics();
    SetCursorLine(cursor.Line);
    SetCursorCol(cursor.Col);
    if (kind == sbkBoth)
        SetScrollBarRange(BottomScrollbar, 1, FWrapColumn + FLeftCol - 1, FWindowWrapColumn);
    Invalidate();
}

// Fewer columns have pulled the cursor in, but the re-wrap will bring its character back into the window.
void TWrapEditor::KeepCursorColumn(TTextPos old)
{
    if (FCursorLine == old.Line && FCursorCol != old.Col && !NeedsHorizontalScroll())
        SetCursorCol(old.Col);
}

void TWrapEditor::SetFont(const TFont& font)
{
    const TTextPos cursor{FCursorLine, FCursorCol};
    TEditor::SetFont(font);
    KeepCursorColumn(cursor);
}

// A window wider than any text narrows its form, which runs a whole resize of its own, re-wrap included, before
// this one goes on.
void TWrapEditor::Resize()
{
    const TKeptPos cursor = KeepPos({FCursorLine, FCursorCol});
    TEditor::Resize();
    KeepCursorColumn(*cursor);

    const auto imposed = std::ranges::find(FImposedWidths, FForm ? FForm->Width() : 0);
    const bool byAnotherView = imposed != FImposedWidths.end();
    if (byAnotherView)
        FImposedWidths.erase(FImposedWidths.begin(), imposed + 1);
    if (FSettingUp || !FDocOwner || ColumnsInWindow() < kNarrowestRewrap)
        return;

    const int oldColumn = FWindowWrapColumn;
    UpdateWrapColumn(FCursorLine);
    if (FWindowWrapColumn == oldColumn)
        return;
    if (FDocOwner == this)
        WrapAllSoon();
    // Handing a width back would undo what the user has dragged since.
    if (!byAnotherView)
        PassWidthToOtherViews();
}

void TWrapEditor::WrapAllSoon()
{
    if (GetLineCount() <= kMostLinesWrappedAtOnce) {
        WrapAll();
        return;
    }
    // Until the edge rests, only what the windows show follows it.
    {
        const TScopedValue keepModified(Doc().FModified, GetModified());
        const auto noUndo = DisableUndo();
        const TScopedValue rebroken(FRebroken, false);
        if (FSliceTimer)
            FSliceTimer->Stop();
        FPendingRewrap = {{1, GetLineCount()}};
        ++FRewrapPass;
        for (TEditor* view : Views())
            WrapShownLines(*view);
        if (FRebroken)
            ShowCursorInAllViews();
    }
    if (!FRewrapTimer) {
        FRewrapTimer = Create<TTimer>(this);
        FRewrapTimer->SetInterval(kEdgeAtRestMs);
        FRewrapTimer->OnTimer = [this] {
            if (!MayRewrapNow())
                return;
            FRewrapTimer->Stop();
            WrapAll();
        };
    }
    FRewrapTimer->Start();
}

void TWrapEditor::StartRewrapSlices()
{
    if (!FSliceTimer) {
        FSliceTimer = Create<TTimer>(this);
        FSliceTimer->SetInterval(kSliceIntervalMs);
        FSliceTimer->OnTimer = [this] {
            if (MayRewrapNow() && RewrapNextSlice())
                FSliceTimer->Stop();
        };
    }
    FSliceTimer->Start();
}

void TWrapEditor::Destroy()
{
    for (TTimer* timer : {FRewrapTimer, FSliceTimer}) {
        if (timer)
            timer->Stop();
    }
    const bool handOver = FDocOwner == this && RewrapPending();
    FPendingRewrap.clear();
    TEditor::Destroy();
    // The next owner begins anew, at its own width.
    if (handOver && !Views().empty())
        static_cast<TWrapEditor*>(Views().front())->WrapAll();
}

void TWrapEditor::PassWidthToOtherViews()
{
    for (TEditor* view : Views()) {
        TForm* const form = view->EditorForm();
        if (!FForm || !form || form->Width() == FForm->Width())
            continue;
        static_cast<TWrapEditor*>(view)->FImposedWidths.push_back(FForm->Width());
        form->SetWidth(FForm->Width());
    }
}

} // namespace quorvan
