// The base of everything on the screen, and the scroll bar.
#pragma once

#include "platform/toolkit/canvas.h"
#include "platform/toolkit/components.h"
#include "platform/toolkit/drag_drop.h"
#include "platform/toolkit/fonts.h"
#include "platform/toolkit/geometry.h"
#include "platform/toolkit/keys.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

class TForm;
class TPeer;

struct TMessage {
    int msg = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::int32_t result = 0;
};

// Sent to the control under the pointer. A notch away from the user is +120.
inline constexpr int WM_MOUSEWHEEL = 7206;

constexpr int WheelDelta(const TMessage& message)
{
    return message.param1 >> 16;
}

// An aligned control takes its edge of the parent, after those inserted before it; alClient takes the rest.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TCursor { crDefault = 0, crArrow = -2, crIBeam = -4, crHourGlass = -11 };

enum TZOrder { zoBottom, zoTop };

// A control that is made as it is draws itself on its canvas. It is visible once it has a parent that is.
class TControl : public TComponent {
public:
    TControl();
    ~TControl() override;

    // Parent and children. A parent shows its children, but does not own them.
    TControl* Parent() const { return FParent; }
    void SetParent(TControl* parent);
    void InsertControl(TControl* child) { child->SetParent(this); }
    const std::vector<TControl*>& Controls() const { return FControls; }
    TForm* Form() const; // the form it is on, which may be itself

    // Place and size, in the parent's client area. Those of a form are on the screen.
    const TRect& Bounds() const { return FBounds; }
    int Left() const { return FBounds.left; }
    int Bottom() const { return FBounds.bottom; }
    int Width() const { return FBounds.Width(); }
    int Height() const { return FBounds.Height(); }
    int Top() const; // counted down from the parent's upper edge
    void SetBounds(int left, int bottom, int width, int height);
    void SetLeft(int left);
    void SetBottom(int bottom);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height); // a form keeps its Top, any other control its Bottom
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    void SetZOrder(TZOrder order);

    // The whole control. Only a form leaves out what its aligned controls take.
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    int ClientWidth() const { return ClientArea().Width(); }
    int ClientHeight() const { return ClientArea().Height(); }
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    // Showing
    bool WindowExists() const { return FWindowExists; } // from its form's first Show on
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible); // never goes through Show
    virtual void Show();
    void Hide() { SetVisible(false); }
    virtual void BringToFront();
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // Focus and mouse
    virtual void FOCUS();                // also makes its form the active window
    bool Focused() const;                // a form: it is the active window
    void SetMouseCapture(bool captured); // while it is held outside with a button down, MouseMove repeats
    TCursor Cursor() const { return FCursor; }
    virtual void SetCursor(TCursor shape);

    // Looks
    virtual std::string Caption() const { return FCaption; }
    virtual void SetCaption(std::string_view caption);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    void SetTextColor(TColor color);
    const TFont& Font() const { return FFont; } // the application's, until it is set
    virtual void SetFont(const TFont& font);

    // Help. F1 shows the panel of the nearest control that has one.
    const std::string& Hint() const { return FHint; }
    void SetHint(std::string_view hint);
    void SetHelpContext(int context) { FHelpContext = context; }

    // Painting, for a control that draws itself
    TCanvas& Canvas() const;
    TCaret& Caret() const;
    virtual void Invalidate();
    void InvalidateRect(const TRect& rect);
    void Update(); // paints now what is waiting

    // Messages. PostMsg may be called from any thread while the control lives; a message for a control that has
    // gone meanwhile is dropped.
    void PostMsg(int msg, std::int32_t param1 = 0, std::int32_t param2 = 0);
    std::int32_t SendMsg(int msg, std::int32_t param1 = 0, std::int32_t param2 = 0);
    virtual void HandleMessage(TMessage& /*message*/) {}

    // Events. A key that is set to 0 has been used; any other goes on to the control's own handling and its form.
    virtual void CharEvent(char& /*character*/, int /*repeatCount*/) {}
    // A character that code page 850 lacks comes as its stand-in, typed through CharEvent, and its real UTF-8 for
    // a control that keeps it. True when the stand-in was used as a key.
    virtual bool StandInEvent(std::string_view shown, std::string_view real);
    virtual void ScanEvent(TKeyCode& keyCode, int repeatCount);
    virtual void CommandEvent(int /*command*/) {} // of a menu item that has a command
    virtual void MouseDown(TMouseButton, TShiftState, int /*x*/, int /*y*/) {}
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseDblClick(TMouseButton, TShiftState, int /*x*/, int /*y*/) {} // for the second MouseDown
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    virtual void SetupShow() {}   // once, when the window has come to exist and is laid out; children first
    virtual void Resize() {}      // only while the window exists
    virtual void WindowMoved() {} // its form has moved on the screen
    virtual void Paint(const TRect& rect); // drawing is clipped to `rect`; here it is filled with Color

    std::function<void(TControl* sender, TKeyCode& keyCode)> OnScan;
    std::function<void(TControl* sender, TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    std::function<void(TControl* sender, TShiftState, int x, int y)> OnMouseMove;

    // Dragging out. When the pointer has moved some way with button 1 or 2 down, CanDrag is asked, once for each
    // press, and then BeginDrag is called. TControl::BeginDrag runs the whole drag: StartDrag names the file (or
    // leaves the name empty, for no drag), MouseUp comes while Dragging still holds, and EndDrag is last.
    virtual bool CanDrag() { return true; }
    virtual void BeginDrag();
    virtual void StartDrag(TExternalDragDropObject& /*source*/) {}
    virtual void EndDrag(bool /*dropped*/) {}
    bool Dragging() const { return FDragging; }

    // Dropping in. DragDrop comes only where DragOver has accepted, and with no Leave before it.
    virtual void DragOver(const TExternalDragDropObject&, int /*x*/, int /*y*/, TDragState, bool& /*accept*/) {}
    virtual void DragDrop(const TExternalDragDropObject&, int /*x*/, int /*y*/) {}

    TPeer& Peer() const { return *FPeer; } // for the toolkit's own code

protected:
    explicit TControl(std::unique_ptr<TPeer> peer);

    void Destroy() override;

    // Where the controls that are not aligned lie, within the control.
    virtual TRect ClientArea() const { return {0, 0, Width(), Height()}; }

private:
    friend class TForm;
    friend class TPeer;

    TRect AlignedRest() const;
    void ArrangeControls();
    void ChildChanged(const TControl& child);
    void TakeBounds(const TRect& bounds);
    void BoundsChanged(const TRect& former);
    void CreateWindow();
    void ForEachDescendant(const std::function<void(TControl&)>& visit);
    virtual void PlaceWidget();

    std::unique_ptr<TPeer> FPeer;
    TControl* FParent = nullptr;
    std::vector<TControl*> FControls;
    TRect FBounds;
    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    TColor FColor = clDlgWindow;
    TFont FFont;
    std::string FCaption;
    std::string FHint;
    int FHelpContext = 0;
    bool FVisible = true;
    bool FWindowExists = false;
    bool FDragging = false;
    bool FPlacing = false; // the widget's reports of its bounds are only half true
    bool FDestroying = false;
};

enum TScrollBarKind { sbHorizontal, sbVertical };

enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scColumnLeft,
    scColumnRight,
    scPageLeft,
    scPageRight,
    scHorzTrack,
    scVertTrack,
    scHorzPosition,
    scVertPosition,
    scHorzEndScroll,
    scVertEndScroll,
};

// Range and position may be set at any rate: the screen follows once a frame. It never takes the focus.
class TScrollBar : public TControl {
public:
    explicit TScrollBar(TScrollBarKind kind);
    ~TScrollBar() override;

    void SetScrollRange(int min, int max, int pageSize); // ignored when min > max or pageSize < 1
    int Position() const { return FPosition; }
    void SetPosition(int position); // kept within min .. max - pageSize + 1
    bool ButtonDown() const;        // a mouse button is held on it
    void FOCUS() override {}

    int SmallChange = 1;
    int LargeChange = 1;

    // The user has moved it. The position that the handler leaves is taken.
    std::function<void(TScrollBar* sender, TScrollCode code, int& position)> OnScroll;

    void Scroll(TScrollCode code, int position); // as the user would

private:
    class TUpdater;

    int LastPosition() const;

    TScrollBarKind FKind;
    int FMin = 0;
    int FMax = 0;
    int FPageSize = 1;
    int FPosition = 0;
    std::unique_ptr<TUpdater> FUpdater;
};

} // namespace quorvan
