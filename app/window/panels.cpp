/*
 * Builds the strips at the top and bottom edge of the editor's form, one with the controls and one
 * with a line of text. Both take their look and docking from PlaceOnForm and pass keys on to the
 * editor. SetupComponent creates the controls from the PanelItemInfo table and wires their events
 * to editor methods; it must have filled FItems before sizes, hints or states are applied. Resize
 * then fits the left row into the room beside the images. In the other direction, the editor's
 * timer drives Blink and CheckHover, which recolour the labels.
 */
#include "app/window/panels.h"

#include "app/help_topics.h"
#include "app/qvanfront.h"
#include "app/window/panel_items.h"

namespace quorvan {
namespace {

using enum TPanelItemInfo::Kind;

constexpr int kPanelPointSize = 8;
constexpr int kFieldPointSize = 10;
constexpr int kCaptionPadding = 3;

constexpr int kSpacing = 5;
constexpr int kImageSpacing = 2;
// Resize does not squeeze the gaps below this, and takes what is still lacking from the search
// field.
constexpr int kTightestSpacing = 1;
constexpr int kNarrowestField = 50;

constexpr TColor kHoverColor = 0xF0F0B1;
constexpr TColor kRedHoverColor = 0xFFBF7F;

// The images are not part of the row: they keep to the right edge.
constexpr int kRowItems = piNavigationTree;

// Measures both states in both languages, so that a label need not be resized when its caption
// changes. The width in the table is only the minimum.
int LabelWidth(const TPanelItemInfo& info, const TFont& font)
{
    int width = info.width;
    for (const TBilingualText& caption : {info.caption, info.captionOn}) {
        for (const char* text : {caption.english, caption.German()})
            width = std::max(width, font.TextWidth(text) + 2 * kCaptionPadding);
    }
    return width;
}

} // namespace

TFont PanelFont()
{
    return TFont::WithPointSize("Helv", kPanelPointSize);
}

// tTopPanel

void tTopPanel::PlaceOnForm(TAlign edge, int height)
{
    SetColor(clLtGray);
    SetTextColor(clBlack);
    SetFont(PanelFont());
    SetHeight(height);
    SetAlign(edge);
    FEditor.EditorForm()->InsertControl(this);
}

// Keys pressed while a panel has the focus work as in the text. The code is passed by reference,
// so the editor can change it for the caller.
void tTopPanel::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    FEditor.ScanEvent(keyCode, repeatCount);
}

// TControlPanel

void TControlPanel::SetupComponent()
{
    // Must come first: it sets the font with which the labels are measured and created, and the
    // height used for centring.
    PlaceOnForm(alTop, kTopPanelHeight);
    int x = 0;
    for (int index = 0; index < kPanelItemCount; ++index) {
        const TPanelItemInfo& info = PanelItemInfo(static_cast<TPanelItem>(index));
        const int width = info.kind == Label ? LabelWidth(info, Font()) : info.width;
        FItems[index] = CreateItem(static_cast<TPanelItem>(index));
        x += info.gapBefore + kSpacing;
        FItems[index]->SetBounds(x, (Height() - info.height) / 2, width, info.height);
        InsertControl(FItems[index]);
        x += width;
        // Ends up as the right edge of the last row item, with full spacing and the search field
        // at its full width. Resize measures against this.
        if (index < kRowItems)
            FRowWidth = x;
    }
    LogWriteln("POSX " + std::to_string(x + kSpacing));
}

TControl* TControlPanel::CreateItem(TPanelItem item)
{
    const TPanelItemInfo& info = PanelItemInfo(item);
    switch (info.kind) {
    case TPanelItemInfo::Kind::Led: {
        auto* led = Create<TLed>(this);
        SetLedColor(led, clYellow);
        // It counts as free area, of which a narrow panel has little.
        led->OnMouseUp = [this](TControl* sender, TMouseButton button, TShiftState shift, int x, int y) {
            // The position is relative to the LED, so its left and bottom edges are added to get
            // panel coordinates.
            MouseUp(button, shift, sender->Left() + x, sender->Bottom() + y);
        };
        return led;
    }
    case TPanelItemInfo::Kind::Trackbar: {
        auto* trackbar = Create<tMyTrackbar>(this);
        trackbar->SetRange(kSlowestOutput, kFastestOutput);
        // Set before OnChange is assigned, so that the setup does not count as a change by the
        // user.
        trackbar->SetPosition(kFastestOutput);
        trackbar->OnChange = [this](TControl*) { FEditor.TrackbarChange(); };
        return trackbar;
    }
    case Image: {
        auto* image = Create<TImage>(this);
        // Always the English text, as it is a resource name and not a caption.
        image->LoadFromResourceName(info.caption.english);
        MakeClickable(*image, item);
        return image;
    }
    case Field: return CreateSearchMarkField();
    case Label: return CreateLabel(item);
    }
    // Not reached for the kinds that exist, as each case returns.
    return nullptr;
}

TLabel* TControlPanel::CreateLabel(TPanelItem item)
{
    auto* label = Create<TLabel>(this, PanelItemInfo(item).caption.Current());
    label->SetAlignment(taCenter);
    label->SetBordered(true);
    label->SetColor(clSilver);
    label->SetFont(Font());
    label->OnMouseMove = [this](TControl* sender, TShiftState, int, int) { HoverControl(sender); };
    MakeClickable(*label, item);
    return label;
}

TEdit* TControlPanel::CreateSearchMarkField()
{
    auto* field = Create<TEdit>(this);
    field->SetFont(TFont::WithPointSize("System VIO", kFieldPointSize));
    field->SetColor(clWhite);
    field->SetMaxLength(kMaxLineLength);
    field->SetHelpContext(P_TOPPANEL.panel);
    field->OnChange = [this](TControl*) { FEditor.SearchMarkChange(); };
    // Whoever came here by a key must be able to leave by one.
    field->OnScan = [this](TControl*, TKeyCode& key) {
        if (key == vkEsc)
            FEditor.FOCUS();
        else if (key == vkReturn || key == vkEnter)
            FEditor.LocateNext(SearchMarkField().FullText(), true);
        else
            return;
        // Marks the key as used up. Other keys have returned before this and reach the field
        // unchanged.
        key = 0;
    };
    return field;
}

// Letting go beside a button takes the click back.
void TControlPanel::MakeClickable(TControl& control, TPanelItem item)
{
    control.OnMouseUp = [this, item](TControl* sender, TMouseButton, TShiftState, int x, int y) {
        if (sender->ClientRect().Contains({x, y}))
            FEditor.TopPanelClick(item);
    };
}

int TControlPanel::PlaceImages()
{
    int x = Width();
    // Goes from the last image to the first, as each one is placed to the left of the one before.
    // The result is the left edge of the leftmost image.
    for (int index = kPanelItemCount; index-- > kRowItems;) {
        x -= kImageSpacing + FItems[index]->Width();
        FItems[index]->SetLeft(x);
    }
    return x;
}

// Room that is lacking is taken from the spacing, then from the search field. What still does not fit is hidden.
void TControlPanel::Resize()
{
    const int room = PlaceImages() - kSpacing;
    const int lacking = std::max(FRowWidth - room, 0);
    // The division rounds up, so that the gaps give enough. With 12 row items and 30 lacking, each
    // gap gives (30 + 11) / 12 = 3 and shrinks to 2. With 60 lacking, it would give 5 but stops at
    // 1.
    const int spacing = std::max(kSpacing - (lacking + kRowItems - 1) / kRowItems, kTightestSpacing);
    // For 60 lacking, the gaps yield 4 * 12 = 48, and the remaining 12 narrow the field from 125
    // to 113. The field is computed from its table width, so it grows back with the window.
    const int stillLacking = std::max(lacking - (kSpacing - spacing) * kRowItems, 0);
    SearchMarkField().SetWidth(std::max(PanelItemInfo(piSearchMark).width - stillLacking, kNarrowestField));

    int x = 0;
    for (int index = 0; index < kRowItems; ++index) {
        TControl& control = *FItems[index];
        control.SetLeft(x + PanelItemInfo(static_cast<TPanelItem>(index)).gapBefore + spacing);
        x = control.Bounds().right;
        // As the right edge only grows along the row, all items after the first hidden one are
        // hidden too.
        control.SetVisible(x <= room);
    }
}

void TControlPanel::ApplyHints()
{
    // Takes the language of the moment, so this has to run again after the language changes.
    for (int index = 0; index < kPanelItemCount; ++index)
        FItems[index]->SetHint(PanelItemInfo(static_cast<TPanelItem>(index)).hint.Current());
}

void TControlPanel::ShowState(TPanelItem indicator, bool on)
{
    const TPanelItemInfo& info = PanelItemInfo(indicator);
    const std::string caption = (on ? info.captionOn : info.caption).Current();
    // Compares the texts rather than the state, so a change of language is noticed too, while an
    // unchanged caption is not set again.
    if (caption != Control(indicator).Caption())
        Control(indicator).SetCaption(caption);
}

void TControlPanel::ShowStderr(bool hasStderr)
{
    // Stores the new state and compares the old one in a single step; without a change, the
    // colours stay as they are.
    if (std::exchange(FHasStderr, hasStderr) == hasStderr)
        return;
    Control(piFirstError).SetColor(hasStderr ? clRed : clDlgWindow);
    Control(piFirstError).SetTextColor(hasStderr ? clWhite : clBlack);
}

void TControlPanel::Blink(bool wanted)
{
    // When blinking ends in the lit phase, one more toggle follows and leaves the label silver.
    // Further calls then do nothing.
    if (!wanted && !FVioBlinkOn)
        return;
    FVioBlinkOn = !FVioBlinkOn;
    Control(piVio).SetColor(FVioBlinkOn ? kHoverColor : clSilver);
}

void TControlPanel::HoverControl(TControl* label)
{
    if (label == FHoverControl)
        return;
    // Puts the previous label back first, so that at most one is highlighted.
    UnhoverControl();
    label->SetColor(IsRed(label) ? kRedHoverColor : kHoverColor);
    FHoverControl = label;
}

void TControlPanel::UnhoverControl()
{
    if (TControl* label = std::exchange(FHoverControl, nullptr))
        label->SetColor(IsRed(label) ? clRed : clSilver);
}

void TControlPanel::CheckHover()
{
    // The pointer can leave a label without passing over free panel area, and then MouseMove never
    // comes. Hence the pointer's real position is checked.
    if (FHoverControl && !FHoverControl->ClientRect().Contains(FHoverControl->ScreenToClient(PointerPosition())))
        UnhoverControl();
}

void TControlPanel::MouseMove(TShiftState /*shift*/, int /*x*/, int /*y*/)
{
    UnhoverControl();
}

void TControlPanel::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    if (button == mbButton2)
        Form()->ShowSystemMenu(ClientToScreen({x, y}));
}

// TDirectoryPanel

void TDirectoryPanel::SetupComponent()
{
    FLabel = Create<TLabel>(this);
    FLabel->SetFont(PanelFont());
    InsertControl(FLabel);
    // Also sets colours and font of the panel itself; the label was given its font separately
    // above.
    PlaceOnForm(alBottom, kBottomPanelHeight);
}

void TDirectoryPanel::Resize()
{
    FLabel->SetBounds(kSpacing, 0, Width() - kSpacing, Height());
}

void TDirectoryPanel::SetText(std::string_view text)
{
    // Skips setting the same text again, so frequent calls cost little.
    if (text != Text())
        FLabel->SetCaption(text);
}

} // namespace quorvan
