// The session's text window: noticing that a program uses it, and showing it beside the main window.
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

namespace quorvan {
namespace {

// Asks the helper whether a program uses the session's text window, and shows, places or hides
// that window in response. At a prompt, SettleVioAtPrompt either sends the question or deals with
// a window that is already visible; an answer reaches ReactToVioActivity, which may call
// SetVioVisible. Showing, moving and hiding all go through UpdateVIOwindow. FVioVisible holds the
// wanted state, which CorrectVIOVisibilityToPropertyState compares with the real one.
constexpr int kDropBelowFrameTop = 51;
constexpr int kRecentPromptTicks = 10;
constexpr int kAutoVisibleTicks = 80;

} // namespace

void TQvanEditor::AskVIOactivity()
{
    TPipeEditor::AskVIOactivity();
    if (!SessionThread() || FShell->ObserveVIO <= 0 || FShell->FVioConState)
        return;
    // The mask travels as an offset within the command word, and a sum that AsksVIOactivity does
    // not accept is not sent.
    const std::uint32_t word = host::smAskVIOactivity + FShell->ObserveVIO;
    if (!host::AsksVIOactivity(word))
        return;
    SessionThread()->SendSemMessage(word);
    LogWriteln("Send " + std::to_string(word) + " AskVIOactivity to helper");
}

void TQvanEditor::ReactToVioActivity(std::uint32_t event)
{
    LogWriteln("ObserveVIO " + std::to_string(FShell->ObserveVIO) + " InfoFromHelper " + std::to_string(event));
    // One common bit is enough: with ObserveVIO 2, event 3 gets a reaction and event 1 gets none.
    if ((FShell->ObserveVIO & event) == 0)
        return;
    LogWriteln("Make VIO visible or blink VIO button or do nothing");
    if (FShell->ActionVIO == vaShowWindow) {
        // SettleVioAtPrompt measures from here how long the window has been up.
        FShell->VIOAUTOVISIBLETIME = GetTimerCounter();
        SetVioVisible(true);
    } else if (FShell->ActionVIO == vaBlinkButton) {
        SetVioBlink(true);
    }
}

void TQvanEditor::SetVioVisible(bool visible)
{
    LogWriteln("Toggling visible state of VIO session to " + std::to_string(visible));
    if (visible == FShell->FVioVisible) {
        LogWriteln("visible state has not changed");
    } else if (SessionThread()) {
        ZavSetSessionSelectable(visible, SessionId());
        // Soon after a prompt the window goes beside the main one: at counter 500, a prompt at 491
        // counts as recent and one at 490 does not.
        UpdateVIOwindow(FShell->LastPromptTick > GetTimerCounter() - kRecentPromptTicks, false, visible);
        // Set even if UpdateVIOwindow found no window to show.
        FShell->FVioVisible = visible;
        LogWriteln("FVioVisible := " + std::to_string(visible));
    }
    if (!visible)
        BringToFront();
}

TVioWindow* TQvanEditor::VioWindow()
{
    if (!FShell->FVioWindow && SessionThread())
        FShell->FVioWindow = GetVIOhandle(SessionId());
    return FShell->FVioWindow.get();
}

void TQvanEditor::ForgetVioWindow()
{
    FShell->FVioWindow.reset();
    // The next window is a new one, whose frame controls have to be stripped again.
    FShell->FFirstVioPlacement = true;
    FShell->FVioVisible = FShell->FVioConState = FShell->AutoPoppedBeneath = false;
}

void TQvanEditor::UpdateVIOwindow(bool beneath, bool follow, bool visible)
{
    TVioWindow* window = VioWindow();
    if (!window)
        return;
    LogWriteln("UpdateVIOwindow " + std::to_string(visible));
    std::optional<TWindowPos> position = ZavQueryWindowPos(*window);
    if (!position) {
        LogWriteln("Cannot switch VIO window visible, WinQueryWindowPos fails.");
        return;
    }
    if (!visible) {
        // Without AutoHideVIOwindow, a request to hide leaves the window as it is.
        if (FShell->AutoHideVIOwindow) {
            ZavSetWindowPos(*window, {.flags = swpHide});
            FShell->AutoPoppedBeneath = false;
            LogWriteln("AutoPoppedBeneath = false");
        }
        return;
    }
    if (std::exchange(FShell->FFirstVioPlacement, false))
        ZavStripFrameControls(*window);
    const TPoint place = VioPlace(RectAt(position->x, position->y, position->cx, position->cy), beneath, follow);
    position->x = place.x;
    position->y = place.y;
    // The computed place takes effect only with swpMove; otherwise the window is just raised and
    // shown.
    position->flags = swpZOrder | swpShow | (FShell->VIOfollowsMainWindow ? swpMove : 0);
    ZavSetWindowPos(*window, *position);
    // Has to follow VioPlace, which needs the old frame position to tell how far the main window
    // has moved.
    RecordFramePosition();
    ZavActivateWindow(*window);
    ZavSetWindowText(GetLastCommand() + " (VIO " + std::to_string(GetInstanceNumber()) + ")", *window);
}

TPoint TQvanEditor::VioPlace(const TRect& vio, bool beneath, bool follow)
{
    const TRect frame = FShellOwner->EditorForm()->FrameRect();
    if (follow)
        return {vio.left + frame.left - FShell->FFrameLeft, vio.bottom + frame.top - FShell->FFrameTop};
    // Y grows upwards and names the lower edge: with a frame top of 1000 and a height of 400 it is
    // 549, so the upper edge lies at 949.
    const int y = frame.top - kDropBelowFrameTop - vio.Height();
    if (!beneath)
        return {frame.left, y};
    FShell->AutoPoppedBeneath = true;
    LogWriteln("AutoPoppedBeneath = true");
    if (frame.right + vio.Width() < ScreenWidth())
        return {frame.right + 1, y};
    // No room on the right, so the left side is tried, then the right screen edge, over the main
    // window. With a screen of 1920 and a width of 640, a frame from 700 to 1500 gives 60; one
    // starting at 300 gives 1280.
    return {(frame.left > vio.Width() ? frame.left : ScreenWidth()) - vio.Width(), y};
}

// A window that was never asked for cannot have been shown from outside, so it is not made just to look at it.
bool TQvanEditor::CorrectVIOVisibilityToPropertyState()
{
    const TVioWindow* window = FShell->FVioVisible ? VioWindow() : FShell->FVioWindow.get();
    if (!window)
        return false;
    const bool shown = ZavIsWindowShown(*window);
    LogWriteln("CorrectVIOVisibilityToPropertyState VioHandle " + std::to_string(window->Handle()) +
               " ActualVioVisible " + std::to_string(shown) + " VioVisible " +
               std::to_string(FShell->FVioVisible));
    if (shown == FShell->FVioVisible)
        return false;
    // The wanted state wins over what was done to the window from outside.
    UpdateVIOwindow(!shown, false, !shown);
    if (shown)
        BringToFront();
    return true;
}

void TQvanEditor::SettleVioAtPrompt()
{
    if (!FShell->FVioVisible) {
        if (CorrectVIOVisibilityToPropertyState())
            return;
        LogWriteln("PromptState not VioVisible FVioConState " + std::to_string(FShell->FVioConState));
        // Stamped before the question goes out, so that a quick answer finds the prompt recent and
        // places the window beside the main one.
        FShell->LastPromptTick = GetTimerCounter();
        AskVIOactivity();
        return;
    }
    LogWriteln("VIO window already visible");
    // At counter 1000, a window that popped up at 919 is hidden and one from 920 stays.
    if (FShell->VIOAUTOVISIBLETIME < GetTimerCounter() - kAutoVisibleTicks) {
        SetVioVisible(false);
    } else if (!GetVeryFirstPrompt()) {
        UpdateVIOwindow(true, false, true);
        LogWriteln("Place beneath");
        BringToFront();
    }
}

void TQvanEditor::WindowMoved()
{
    TPipeEditor::WindowMoved();
    if (FShellOwner == this && FShell->FVioVisible)
        UpdateVIOwindow(false, true, true);
}

void TQvanEditor::RecordFramePosition()
{
    const TRect frame = FShellOwner->EditorForm()->FrameRect();
    FShell->FFrameLeft = frame.left;
    FShell->FFrameTop = frame.top;
}

} // namespace quorvan
