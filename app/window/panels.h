// The two panels of a window: the controls above the text, and the list of current directories below it.
#pragma once

#include "platform/toolkit/widgets.h"

#include <array>

namespace quorvan {

class tQuorvanEditor;

inline constexpr int kTopPanelHeight = 26;
inline constexpr int kBottomPanelHeight = 17;

// From left to right.
enum TPanelItem {
    piLed,
    piTrackbar,
    piVio,
    piPreviousMark,
    piSearchMark,
    piNextMark,
    piWrap,
    piInsert,
    piBlock,
    piPreviousError,
    piFirstError,
    piNextError,
    piNavigationTree,
    piFolder,
    piAdditionalWindow,
    piNewSession,
    piSettings,
    piDelete,
    kPanelItemCount,
};

TFont PanelFont();

// It drops the characters that are typed into it, and hands other keys to its editor.
class tTopPanel : public TToolbar {
public:
    explicit tTopPanel(tQuorvanEditor& editor) : FEditor(editor) {}

    void CharEvent(char& character, int /*repeatCount*/) override { character = 0; }
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;

protected:
    void PlaceOnForm(TAlign edge, int height);

    tQuorvanEditor& FEditor;
};

class tMyTrackbar : public TTrackBar {
public:
    void FOCUS() override {}
};

// It knows how its controls look and where they lie. What they do is the editor's business.
class TControlPanel : public tTopPanel {
public:
    using tTopPanel::tTopPanel;

    TControl& Control(TPanelItem item) const { return *FItems[item]; }
    TLed& Led() const { return static_cast<TLed&>(Control(piLed)); }
    TTrackBar& Trackbar() const { return static_cast<TTrackBar&>(Control(piTrackbar)); }
    TEdit& SearchMarkField() const { return static_cast<TEdit&>(Control(piSearchMark)); }

    void ApplyHints();
    void ShowState(TPanelItem indicator, bool on);
    void ShowStderr(bool hasStderr);
    void Blink(bool wanted); // one step of the VIO button's blinking
    void CheckHover();       // no event tells that the pointer has left the panel

    void Resize() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void SetupComponent() override;

private:
    TControl* CreateItem(TPanelItem item);
    TLabel* CreateLabel(TPanelItem item);
    TEdit* CreateSearchMarkField();
    void MakeClickable(TControl& control, TPanelItem item);
    int PlaceImages(); // gives the left edge of the first
    bool IsRed(const TControl* label) const { return FHasStderr && label == FItems[piFirstError]; }
    void HoverControl(TControl* label);
    void UnhoverControl();

    std::array<TControl*, kPanelItemCount> FItems{};
    int FRowWidth = 0; // of all but the images, when there is room
    TControl* FHoverControl = nullptr;
    bool FVioBlinkOn = false;
    bool FHasStderr = false;
};

class TDirectoryPanel : public tTopPanel {
public:
    using tTopPanel::tTopPanel;

    std::string Text() const { return FLabel->Caption(); }
    void SetText(std::string_view text);

    void Resize() override;

protected:
    void SetupComponent() override;

private:
    TLabel* FLabel = nullptr;
};

} // namespace quorvan
