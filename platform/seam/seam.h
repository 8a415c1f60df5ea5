// Runs the toolkit without a screen or a user, for tests and benchmarks.
#pragma once

#include "platform/system/full_text.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/menus.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::test {

struct ShownBox {
    std::string text;
    TMessageKind kind = mtInformation;
    TMessageButtons buttons = mbOk;
    std::optional<TRect> bounds;
};

struct HeardBeep {
    int frequency = 0;
    int milliseconds = 0;

    bool operator==(const HeardBeep&) const = default;
};

// Holds the application object, on an offscreen display of kScreenWidth x kScreenHeight. Input takes the road of
// real events, and what it has posted is handled before the call returns.
class Seam {
public:
    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 1200;

    // Manual timers tick only in AdvanceTime. Fixed ones do too, and the clock that paces frames and slices long
    // work shows their time, so that frames are drawn only by Settle and the same input gives the same run.
    enum class Timers { Manual, Fixed, Real };

    explicit Seam(Timers timers = Timers::Manual);
    ~Seam();

    // Handles what is waiting and paints what is dirty.
    void Settle();
    // Runs the message loop until `condition` holds; false when it still does not at the deadline.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds patience = std::chrono::seconds(30));
    // With manual timers: every tick that falls into this time, in order.
    void AdvanceTime(std::chrono::milliseconds time);

    // Keys go to the focused control. `keys` is text in code page 850 with named keys between angle brackets:
    // "ab<BS><C-k>b<S-Left><C-S-Y><A-BS><lt>". The names are BS Tab CR Enter Esc Space Left Right Up Down Home End
    // PgUp PgDn Ins Del F1..F12 Shift Ctrl Alt AltGr Pause and lt, after any of C- S- A-.
    void Keys(std::string_view keys);
    void Press(TKeyCode key, int repeatCount = 1);
    void Type(std::string_view characters); // "<" is a plain character here
    // Real characters in UTF-8, as the keyboard types them one by one and as an input method commits them.
    void TypeUtf8(std::string_view characters);
    void CommitUtf8(std::string_view characters);

    // Points are client coordinates. `keys` holds ssShift, ssCtrl and ssAlt; the buttons are kept track of.
    void MouseDown(TControl& control, TPoint point, TMouseButton button = mbButton1, TShiftState keys = 0);
    void MouseUp(TControl& control, TPoint point, TMouseButton button = mbButton1, TShiftState keys = 0);
    void MouseMove(TControl& control, TPoint point, TShiftState keys = 0);
    void Click(TControl& control, TPoint point, TMouseButton button = mbButton1, TShiftState keys = 0);
    void DoubleClick(TControl& control, TPoint point, TShiftState keys = 0);
    void Wheel(TControl& control, int delta);

    // A file that another program drags in, by its name in drive form. True when the control accepts it.
    bool DragFileOver(TControl& control, TPoint point, std::string_view file, TShiftState keys = 0);
    bool DropFile(TControl& control, TPoint point, std::string_view file, TShiftState keys = 0);
    // The same by the real characters of the file's name.
    bool DropFile(TControl& control, TPoint point, const sys::FullText& file, TShiftState keys = 0);

    // Where the next drag that a control starts is dropped. Without a target it ends nowhere.
    struct DropTarget {
        TControl* control = nullptr;
        TPoint point;
        TShiftState keys = 0;
    };
    DropTarget dropTarget;
    std::vector<TExternalDragDropObject> drags;

    // What the screen shows, with the caret when it is shown and has the focus. The caret does not blink here.
    TColor Pixel(TControl& control, TPoint point);
    std::vector<TColor> Pixels(TControl& control, const TRect& rect); // row by row, from the top

    // Message boxes take the first of `answers`; when there is none, they are closed.
    std::deque<TModalResult> answers;
    std::vector<ShownBox> boxes;
    std::vector<HeardBeep> beeps;

    // Any other dialog is handed to this, which may change its fields. Without it, dialogs are cancelled.
    std::function<TModalResult(TDialog&)> onDialog;

    template <class Dialog>
    void AnswerDialogs(std::function<TModalResult(Dialog&)> answer)
    {
        onDialog = [answer](TDialog& dialog) { return answer(dynamic_cast<Dialog&>(dialog)); };
    }

    // The menu that popped up last. An item is found by its captions without "~" and key text: "Search/Find".
    TPopupMenu* popup = nullptr;
    TPoint popupPoint;
    static TMenuItem* FindItem(const TMenuItem& menu, std::string_view path);

    static std::string HelpText(); // of the panel that the help window shows; empty while it is closed

    // Ends the threads that Qt keeps waiting for work, after the work that they have. Painting hands pieces of a
    // large image to them, and each holds descriptors of its own until it has waited 30 s for more.
    static void EndIdleThreads();

    bool clipboardBusy = false; // Clipboard.Open fails

private:
    class Hooks;

    std::unique_ptr<Hooks> FHooks;
};

} // namespace quorvan::test
