#include "editor/GenEd.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr int kHeartbeatMs = 250;
constexpr int kUndoLimit = 1000;

// Clicks that follow each other within this time count as one multiple click.
constexpr TTicks kMultipleClickTicks = 1;

} // namespace

void tGeneralTimer::TimerTick()
{
    if (FInTick)
        return;
    FInTick = true;
    // The editor may be freed while a dialog that its tick has opened is showing.
    const auto alive = Lifetime();
    static_cast<TGeneralEditor*>(Owner())->PeriodicTick();
    if (!alive.expired())
        FInTick = false;
}

void TGeneralEditor::SetupComponent()
{
    TWrapEditor::SetupComponent();
    const TScopedValue settingUp(FSettingUp, true);
    FCtrlShiftAsCtrl = true;
    FFindSettings.Origin = FReplaceSettings.Origin = foCursor;
    SetBackColor(clWhite);
    ReadFontList();
}

void TGeneralEditor::AttachToDocument(TEditor* owner)
{
    TWrapEditor::AttachToDocument(owner);
    FViewLineEndStyle = GetLineEndStyle();
    FSavedCursorPos = {1, 1};
}

void TGeneralEditor::SetupShow()
{
    TWrapEditor::SetupShow();
    const TScopedValue settingUp(FSettingUp, true);
    SetUndoLimit(kUndoLimit);
    if (FHeartbeat)
        return;
    FHeartbeat = Create<tGeneralTimer>(this);
    FHeartbeat->SetInterval(kHeartbeatMs);
    FTimerTicks = 0;
    StartTimer(FHeartbeat);
}

TGeneralEditor& TGeneralEditor::GeneralOwner() const
{
    return FDocOwner ? static_cast<TGeneralEditor&>(*FDocOwner) : const_cast<TGeneralEditor&>(*this);
}

void TGeneralEditor::PeriodicTick()
{
    ++FTimerTicks;
    if (++FMouseUpTicks > kMultipleClickTicks)
        FClickCount = 0;
    if (FCaptionTicks > 0)
        UpdateCaption(false);
    ++FIdleTicks;
    ++FCaptionTicks;
    ++FMouseStillTicks;
    WatchMinimizing();
    WatchFocus();
    PublishMarkedText();
}

void TGeneralEditor::WatchMinimizing()
{
    const bool minimized = WindowState() == wsMinimized;
    if (minimized == FMinimizedShown)
        return;
    FMinimizedShown = minimized;
    if (minimized)
        SetMinimizedCaption();
    else
        UpdateCaption(true);
}

// A view to which the desktop has given the focus back takes it in full, which makes it the active view. Another
// control of its window keeps the focus.
void TGeneralEditor::WatchFocus()
{
    const bool focused = HasFocus();
    if (focused && !FFocusSeen && Focused() && !FMouseInText && !RightScrollbar->ButtonDown())
        FOCUS();
    FFocusSeen = focused;
}

TModalResult TGeneralEditor::MessageBox(std::string_view text, TMessageButtons buttons, TMessageKind kind)
{
    if (FForm && FForm->WindowExists())
        FForm->BringToFront();
    return quorvan::MessageBox(text, kind, buttons);
}

void TGeneralEditor::SetCursor(TCursor shape)
{
    if (shape == crDefault && Cursor() == crHourGlass)
        shape = FSavedPointer;
    if (shape != crHourGlass)
        FSavedPointer = shape;
    TWrapEditor::SetCursor(shape);
}

void TGeneralEditor::SetWrapAtWindow(bool on)
{
    if (std::exchange(GeneralOwner().FWrapAtWindow, on) != on)
        WrapAll();
}

void TGeneralEditor::PrepareWrap(const TLine* /*line*/)
{
    if (FWindowWrapColumn == 0)
        CalcWrapColumn();
    FWrapColumn = GetWrapAtWindow() ? FWindowWrapColumn : kMaxWrapColumn;
}

} // namespace quorvan
