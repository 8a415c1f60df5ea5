// The ready-made controls of an editor window and its panels. Those of dialogs are in dialog_controls.h.
// A change that the program makes to a control fires none of its events.
#pragma once

#include "platform/system/full_text.h"
#include "platform/toolkit/controls.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

using TNotifyEvent = std::function<void(TControl* sender)>;

inline constexpr int kNoItem = -1;

enum TAlignment { taLeftJustify, taCenter };

// One line of plain text. It keeps the size it is given, and never takes the focus.
class TLabel : public TControl {
public:
    explicit TLabel(std::string_view caption = {});

    void SetCaption(std::string_view caption) override;
    void SetAlignment(TAlignment alignment);
    void SetWordWrap(bool wrap);     // a caption wider than the label goes on in further lines
    void SetBordered(bool bordered); // a thin edge, for a label that serves as a button or floats over text
    void SetBold(bool bold);
    void FOCUS() override {}
};

// A plain strip for other controls. It never takes the focus from a click.
class TToolbar : public TControl {
public:
    TToolbar();
};

enum TLedColor { lcRed, lcGreen, lcYellow, lcBlue };

class TLed : public TControl {
public:
    TLed();

    TLedColor LedColor() const;
    void SetLedColor(TLedColor color);
    bool LedCondition() const; // it is lit
    void SetLedCondition(bool on);
};

// A horizontal slider. OnChange comes when the user lets go of it.
class TTrackBar : public TControl {
public:
    TTrackBar();

    void SetRange(int min, int max);
    int Position() const;
    void SetPosition(int position);

    TNotifyEvent OnChange;
};

// Shows a picture of pictures.h at the control's size, and lights up under the pointer.
class TImage : public TControl {
public:
    TImage();

    bool LoadFromResourceName(std::string_view name); // in any case; false when no picture has the name
};

// One line of input. Taking the focus does not select it.
class TEdit : public TControl {
public:
    TEdit();

    std::string Text() const;
    sys::FullText FullText() const; // with the real characters that the code page lacks
    void SetText(std::string_view text);
    void SetText(const sys::FullText& text);
    void SetMaxLength(int characters);

    TNotifyEvent OnChange;
};

// Its height is enough for n items when it is n * ItemHeight() + 4. Thousands of items cost little.
class TListBox : public TControl {
public:
    TListBox();

    void Clear();
    void Add(std::string_view item);
    const std::vector<std::string>& Items() const;
    int Count() const { return static_cast<int>(Items().size()); }
    int ItemHeight() const;

    int ItemIndex() const;        // the selected item, or kNoItem
    void SetItemIndex(int index); // and brings it into view

    virtual void ItemSelect(int index); // a double click or Enter
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;

    TNotifyEvent OnClick;
    TNotifyEvent OnItemSelect;
};

enum TCheckState { cbUnchecked, cbChecked, cbGrayed };

// A click on an item's box, a double click, Enter or a blank toggles the item.
class TCheckListBox : public TListBox {
public:
    TCheckListBox();

    TCheckState GetState(int index) const; // cbUnchecked outside the list
    void SetState(int index, TCheckState state);

    void ItemSelect(int index) override;
    void CharEvent(char& character, int repeatCount) override;

    TNotifyEvent OnStateChanged;

private:
    void Toggle(int index);
};

} // namespace quorvan
