/*
 * Drives a form and a control that records its input through the seam, which supplies the screen,
 * keys, mouse and dialog answers, and compares pixels, positions and recorded events. Vertical
 * coordinates grow upwards from the bottom edge, and many of the expected numbers rest on that.
 * Tests call Settle before they look at repainting, posted messages or the freeing of a closed
 * form.
 */
#include "platform/seam/seam.h"
#include "platform/system/text.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/timers.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;

// Paint and ScanEvent note the call and pass it on to the base class, while MouseDown and
// HandleMessage stop at the note.
class TRecorder : public TControl {
public:
    void Paint(const TRect& rect) override
    {
        painted.push_back(rect);
        TControl::Paint(rect);
    }

    void ScanEvent(TKeyCode& key, int repeatCount) override
    {
        keys.push_back(key);
        TControl::ScanEvent(key, repeatCount);
    }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        press = {button, shift, x, y};
    }
    void HandleMessage(TMessage& message) override { messages.push_back(message); }

    std::vector<TRect> painted;
    std::vector<TKeyCode> keys;
    std::tuple<TMouseButton, TShiftState, int, int> press;
    std::vector<TMessage> messages;
};

// Members initialise in the order declared: the seam is there before the form, and the form before
// the control created with it.
class Controls : public testing::Test {
protected:
    Controls()
    {
        form->SetBounds(100, 100, 300, 200);
        control->SetAlign(alClient);
        control->SetColor(clBlue);
        control->SetFont(TFont::DefaultFixed());
        control->SetParent(form);
        form->Show();
        control->FOCUS();
        seam.Settle();
        // Showing the form has already painted the control; dropping that record lets a test count
        // only the paints it causes.
        control->painted.clear();
    }

    Seam seam;
    TForm* form = Create<TForm>(Application);
    TRecorder* control = Create<TRecorder>(form);
};

TEST_F(Controls, AlignedControlsTakeTheEdgesAndOthersCountFromWhatIsLeft)
{
    auto* panel = Create<TControl>(form);
    panel->SetHeight(17);
    panel->SetAlign(alBottom);
    panel->SetColor(clGreen);
    panel->SetParent(form);
    auto* badge = Create<TControl>(form);
    badge->SetBounds(10, 0, 5, 5);
    badge->SetColor(clRed);
    badge->SetParent(form);

    // The top edge stays at 100 + 200 = 300 above the screen's bottom, so the extra 50 go
    // downwards and the form's lower edge drops from 100 to 50. The panel takes 17 of the 250,
    // which leaves 233.
    form->SetHeight(250);
    EXPECT_EQ(form->Top(), Seam::kScreenHeight - 300);
    EXPECT_EQ(form->ClientRect(), RectAt(0, 0, 300, 233));
    EXPECT_EQ(control->ClientToScreen({}), (TPoint{100, 50 + 17}));
    // Pixels come row by row from the top. Row 0 shows the control and the badge at x = 10, and
    // row -1 lies below the client area, in the panel.
    EXPECT_THAT(seam.Pixels(*form, RectAt(9, -1, 2, 2)), ElementsAre(clBlue, clRed, clGreen, clGreen));

    panel->Hide();
    EXPECT_EQ(control->Height(), 250);
    EXPECT_EQ(badge->ClientToScreen({}), (TPoint{110, 50}));
}

TEST_F(Controls, AMaximisedFormKeepsItsBoundsAndComesBackMaximised)
{
    form->SetWindowState(wsMaximized);
    seam.Settle();
    form->SetWidth(400);
    EXPECT_EQ(control->Width(), Seam::kScreenWidth);

    form->SetWindowState(wsMinimized);
    form->BringToFront();
    EXPECT_EQ(form->WindowState(), wsMaximized);
}

TEST_F(Controls, ManyInvalidationsAreOnePaintAndQuietIsNone)
{
    // The areas alternate between 20 to 38 and 38 to 56, so together they make one strip 36 high
    // from 20. The second Settle shows that nothing more is painted.
    for (int i = 0; i < 1000; ++i)
        control->InvalidateRect(RectAt(10, 20 + i % 2 * 18, 50, 18));
    seam.Settle();
    seam.Settle();
    EXPECT_THAT(control->painted, ElementsAre(RectAt(10, 20, 50, 36)));
}

TEST_F(Controls, TextFillsItsCellsAndLinesJoin)
{
    TCanvas& canvas = control->Canvas();
    canvas.SetPenColor(clYellow);
    canvas.SetBrushColor(clRed);
    // With cells of 8 by 18 the five characters stand at x = 8, 16, 24, 32 and 40. The lines must
    // meet across cell borders, the blank at 32 is filled with the brush, and the block ends just
    // inside x = 48.
    canvas.TextOut(8, 18, "─┼─ █"_850);
    canvas.TextOut(16, 0, "│"_850);
    canvas.TextOut(-4, 190, "clipped at two edges");

    EXPECT_THAT(seam.Pixels(*control, RectAt(8, 27, 24, 1)), Each(clYellow));
    EXPECT_THAT(seam.Pixels(*control, RectAt(19, 0, 1, 36)), Each(clYellow));
    EXPECT_THAT(seam.Pixels(*control, RectAt(32, 18, 8, 18)), Each(clRed));
    EXPECT_THAT(seam.Pixels(*control, RectAt(47, 35, 2, 2)), ElementsAre(clBlue, clBlue, clYellow, clBlue));
}

TEST_F(Controls, AFontShowsTheBytesInItsCodePage)
{
    const auto picture = [&](std::string_view text, int codePage) {
        TFont font = TFont::DefaultFixed();
        font.SetCodePage(codePage);
        control->SetFont(font);
        control->Canvas().TextOut(0, 0, text);
        return seam.Pixels(*control, RectAt(0, 0, 8, 18));
    };
    EXPECT_EQ(picture("ä"_850, kPcCodePage), picture("\xE4", kAnsiCodePage));
    EXPECT_NE(picture("ä"_850, kPcCodePage), picture("a", kPcCodePage));
    EXPECT_EQ(ScreenFonts().at(10), TFont::WithCell("System VIO", 18, 8));
}

// An underscore or the dots of an umlaut that fall outside the cell would change what a name reads.
TEST_F(Controls, EveryFontKeepsTheHighestAndLowestInkInsideItsCell)
{
    for (const TFont& font : ScreenFonts()) {
        SCOPED_TRACE(font.FaceName() + ' ' + std::to_string(font.Height()) + '*' + std::to_string(font.Width()));
        control->SetFont(font);
        const auto picture = [&](std::string_view text) {
            control->Canvas().FillRect(RectAt(0, 0, font.Width(), font.Height()), clBlue);
            control->Canvas().TextOut(0, 0, text);
            return seam.Pixels(*control, RectAt(0, 0, font.Width(), font.Height()));
        };
        EXPECT_NE(picture("_"), picture(" "));
        EXPECT_NE(picture("Ä"_850), picture("A"));
    }
}

TEST_F(Controls, TheCaretInvertsWhileItsControlHasTheFocus)
{
    control->Caret().SetSize(2, 18);
    control->Caret().SetPos({30, 40});
    control->Caret().Show();
    EXPECT_THAT(seam.Pixels(*control, RectAt(29, 40, 4, 1)), ElementsAre(clBlue, clYellow, clYellow, clBlue));

    auto* other = Create<TForm>(form);
    other->Show();
    other->BringToFront();
    EXPECT_EQ(seam.Pixel(*control, {30, 40}), clBlue);
}

TEST_F(Controls, KeysMouseAndWheelReachTheControl)
{
    Create<TControl>(form)->SetParent(form);
    seam.Keys("<Tab><S-Tab><C-S-K><Ctrl><F12>");
    EXPECT_THAT(control->keys, ElementsAre(0x106, 0x507, 0x164B, 0x30A, 0x12B));

    seam.Click(*control, {7, 0}, mbButton2, ssCtrl);
    EXPECT_EQ(control->press, std::tuple(mbButton2, ssCtrl | ssButton2, 7, 0));

    seam.Wheel(*control, -120);
    EXPECT_EQ(WheelDelta(control->messages.at(0)), -120);
}

TEST_F(Controls, AScrollBarKeepsItsPositionInRangeAndObeysItsHandler)
{
    auto* bar = Create<TScrollBar>(form, sbVertical);
    bar->SetAlign(alRight);
    bar->SetParent(form);
    bar->SetScrollRange(1, 100, 20);
    // A range whose end lies before its start changes nothing. The page of 20 has to fit into 1 to
    // 100, so the last position is 100 - 20 + 1 = 81.
    bar->SetScrollRange(5, 4, 1);
    bar->SetPosition(500);
    EXPECT_EQ(bar->Position(), 81);

    std::vector<TScrollCode> codes;
    bar->OnScroll = [&](TScrollBar*, TScrollCode code, int& position) {
        codes.push_back(code);
        position = 70;
    };
    seam.Settle();
    // Height 195 of 200 is on the upper arrow, 150 on the track above the thumb. The handler's 70
    // replaces the position the bar proposed.
    seam.Click(*bar, {5, 195});
    seam.Click(*bar, {5, 150});
    EXPECT_THAT(codes, ElementsAre(scLineUp, scPageUp));
    EXPECT_EQ(bar->Position(), 70);
}

TEST_F(Controls, AClosedFormIsFreedOnlyOutsideDialogsAndLosesItsMessages)
{
    auto* extra = Create<TForm>(form);
    extra->CloseAction = caFree;
    extra->Show();
    const auto lifetime = extra->Lifetime();
    seam.onDialog = [&](TDialog&) {
        // While the dialog runs, the closed form is kept even through Settle; once the dialog has
        // ended, the next Settle frees it in spite of the message posted to it.
        extra->Close();
        seam.Settle();
        return lifetime.expired() ? mrCancel : mrOk;
    };
    EXPECT_TRUE(TFindDialog(extra).Execute());
    extra->PostMsg(1);
    seam.Settle();
    EXPECT_TRUE(lifetime.expired());
    EXPECT_FALSE(Application->Terminated());

    form->Close();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Controls, AMenuItemMayFreeItsMenu)
{
    auto* menu = Create<TPopupMenu>(control);
    menu->Add("~Search")->Add("F~ind/replace\tCtrl-L")->OnClick = [menu](TMenuItem*) { menu->Free(); };
    const auto lifetime = menu->Lifetime();
    // The path leaves out the ~ marks and the key text after the tab. The handler frees the menu
    // while this Click is still under way.
    Seam::FindItem(*menu, "Search/Find/replace")->Click();
    EXPECT_TRUE(lifetime.expired());
}

TEST_F(Controls, TimersTickInOrderUntilStoppedOrFreed)
{
    std::string ticks;
    const auto start = [&](int interval, char mark) {
        auto* timer = Create<TTimer>(form);
        timer->SetInterval(interval);
        timer->OnTimer = [&ticks, mark] { ticks += mark; };
        timer->Start();
        return timer;
    };
    TTimer* fast = start(100, 'f');
    TTimer* slow = start(250, 's');
    // Ticks fall at 100, 200, 250, 300 and 400 ms, hence ffsff; the second stretch adds none.
    seam.AdvanceTime(400ms);
    fast->Stop();
    slow->Free();
    seam.AdvanceTime(400ms);
    EXPECT_EQ(ticks, "ffsff");
}

} // namespace
} // namespace quorvan::test
