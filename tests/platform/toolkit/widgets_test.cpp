/*
 * Puts one or two controls on a form, works them by keys and mouse through the seam, and compares
 * the handlers' reports, sizes and pixels. Changes made by code and by the user are kept apart,
 * since only the latter are to reach the change handlers. Heights count from the bottom edge.
 */
#include "platform/toolkit/dialog_controls.h"

#include "platform/seam/seam.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/pictures.h"

#include <gtest/gtest.h>

namespace quorvan::test {
namespace {

class Widgets : public testing::Test, protected Seam {
protected:
    // The control lies at the form's lower left corner and has the focus on return, so of two
    // shown controls the later one gets the keys.
    template <class Control>
    Control& Shown(int width, int height)
    {
        Control& control = *Create<Control>(&form);
        control.SetParent(&form);
        control.SetBounds(0, 0, width, height);
        form.Show();
        control.FOCUS();
        Settle();
        return control;
    }

    // Item 0 is at the top while y counts from the bottom: in a list 200 high with items of 20,
    // the middle of item 2 is 200 - 40 - 10 = 150.
    static TPoint OnItem(const TListBox& list, int index, int x)
    {
        return {x, list.Height() - list.ItemHeight() * index - list.ItemHeight() / 2};
    }

    TForm& form = *Create<TForm>(Application);
};

TEST_F(Widgets, AListReportsTheChoiceByMouseAndByKeys)
{
    auto& list = Shown<TListBox>(200, 200);
    for (const char* item : {"one", "two", "three"})
        list.Add(item);
    std::string events;
    list.OnClick = [&](TControl*) { events += "click " + list.Items()[list.ItemIndex()] + ";"; };
    list.OnItemSelect = [&](TControl*) { events += "select " + list.Items()[list.ItemIndex()] + ";"; };
    list.OnScan = [&](TControl*, TKeyCode& key) { events += key == vkEsc ? "esc;" : ""; };

    // Nothing is chosen yet, so Enter reports nothing. Further on, Enter selects, the mouse
    // clicks, and moving with Down or SetItemIndex is silent.
    Keys("<CR>");
    list.SetItemIndex(0);
    Keys("<Down><CR><Esc>");
    Click(list, OnItem(list, 2, 50));
    EXPECT_EQ(events, "select two;esc;click three;");

    list.SetItemIndex(kNoItem);
    EXPECT_EQ(list.ItemIndex(), kNoItem);
}

TEST_F(Widgets, EachWayOfTogglingACheckListTogglesOnce)
{
    constexpr int kOnBox = 9;
    constexpr int kOnText = 100;
    auto& list = Shown<TCheckListBox>(200, 200);
    list.Add("first");
    list.Add("second");
    int changes = 0;
    list.OnStateChanged = [&](TControl*) { ++changes; };

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"blank", [&] { Keys(" "); }},
        {"Enter", [&] { Keys("<CR>"); }},
        {"double click", [&] { DoubleClick(list, OnItem(list, 1, kOnText)); }},
        {"click on the box", [&] { Click(list, OnItem(list, 1, kOnBox)); }},
        {"double click on the box", [&] { DoubleClick(list, OnItem(list, 1, kOnBox)); }},
    };
    for (const auto& [name, toggle] : ways) {
        SCOPED_TRACE(name);
        for (const TCheckState before : {cbUnchecked, cbChecked, cbGrayed}) {
            // The count starts before SetState, so a final 1 also shows that setting the state by
            // code is not reported. A double click on the box must not toggle back, and a grayed
            // item becomes unchecked.
            changes = 0;
            list.SetItemIndex(1);
            list.SetState(1, before);
            toggle();
            EXPECT_EQ(list.GetState(1), before == cbUnchecked ? cbChecked : cbUnchecked);
            EXPECT_EQ(changes, 1);
        }
    }
    // Index 2 lies past the two items: setting it does nothing, and reading it gives unchecked.
    list.SetState(2, cbChecked);
    EXPECT_EQ(list.GetState(0), cbUnchecked);
    EXPECT_EQ(list.GetState(2), cbUnchecked);
}

TEST_F(Widgets, OnlyTheUsersChangesAreReported)
{
    auto& bar = Shown<TTrackBar>(100, 22);
    auto& edit = Shown<TEdit>(100, 22);
    // Both controls were placed at the same spot; the edit moves aside so that the click reaches
    // the slider.
    edit.SetLeft(bar.Width());
    int changes = 0;
    bar.OnChange = edit.OnChange = [&](TControl*) { ++changes; };
    bar.SetRange(1, 6);
    bar.SetPosition(6);
    edit.SetText("a");
    EXPECT_EQ(changes, 0);

    Click(bar, {5, bar.Height() / 2});
    Type("b");
    EXPECT_LT(bar.Position(), 6);
    EXPECT_EQ(edit.Text(), "ab") << "the slider has left the focus where it was";
    EXPECT_EQ(changes, 2);
}

TEST_F(Widgets, AFormGrowsWithItsCaptions)
{
    auto* box = TBox::Filling(form)->Add<TCheckBox>();
    box->SetCaption("short");
    TBox::FitToContent(form);
    form.Show();
    Settle();

    const std::string caption(100, 'm');
    box->SetCaption(caption);
    EXPECT_TRUE(RunUntil([&] { return box->Width() > box->Font().TextWidth(caption) / 2; }));
    EXPECT_LT(box->Width(), form.Width());
}

TEST_F(Widgets, AnImageShowsItsPictureTheRightWayUp)
{
    RegisterPicture("TOP_HALF", {TShape::Box(0, 0, kPictureGrid, kPictureGrid / 2).Filled(clRed)});
    auto& image = Shown<TImage>(40, 40);
    EXPECT_FALSE(image.LoadFromResourceName("missing"));
    ASSERT_TRUE(image.LoadFromResourceName("top_half"));
    Settle();
    // The box fills the upper half of the grid, which in an image 40 high is y from 20 to 40.
    EXPECT_EQ(Pixel(image, {38, 21}), clRed);
    EXPECT_NE(Pixel(image, {38, 18}), clRed);
}

} // namespace
} // namespace quorvan::test
