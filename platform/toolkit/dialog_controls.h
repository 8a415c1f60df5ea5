// The controls of dialogs, and the boxes that lay them out. They wear the desktop's font and colours.
// A change that the program makes to a control fires none of its events.
#pragma once

#include "platform/toolkit/widgets.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace quorvan {

// For OnScan of a form that serves as a dialog.
void CloseOnEscape(TControl* sender, TKeyCode& keyCode);

enum TBoxKind { bkColumn, bkRow };

// Lines its controls up and gives each the room that its texts need, also when they change.
class TBox : public TControl {
public:
    explicit TBox(TBoxKind kind);

    // A column that fills the form, which then cannot be made too small for it.
    static TBox* Filling(TForm& form);
    static void FitToContent(TForm& form); // makes such a form as large as it needs, in the middle of the screen

    template <class Control, class... Arguments>
    Control* Add(Arguments&&... arguments)
    {
        Control* control = Create<Control>(this, std::forward<Arguments>(arguments)...);
        Place(*control);
        return control;
    }
    void AddGap();
    void AddStretch();               // takes the room that is left
    void Stretch(TControl& control); // lets this control take it

    // Controls that are as wide as the widest of them, such as the labels of several rows.
    static void MakeSameWidth(const std::vector<TControl*>& controls);

protected:
    explicit TBox(std::unique_ptr<TPeer> peer);

private:
    void Place(TControl& control);
};

// A column under a caption.
class TGroupBox : public TBox {
public:
    TGroupBox();

    void SetCaption(std::string_view caption) override;
};

// Each page is a column, headed by its hint.
class TTabbedNotebook : public TControl {
public:
    TTabbedNotebook();

    TBox* AddPage();
    void SetPageIndex(int index);
    std::string TabText(int index) const;
    void SetTabText(int index, std::string_view text);
    std::string PageHint(int index) const;
    void SetPageHint(int index, std::string_view hint);

private:
    std::vector<TLabel*> FHeadings;
};

class TButton : public TControl {
public:
    explicit TButton(std::string_view caption = {});

    void SetCaption(std::string_view caption) override;
    void MakeSquare(); // for a caption of one character
    void Click();      // as the user would

    TNotifyEvent OnClick;
};

class TCheckBox : public TControl {
public:
    TCheckBox();

    void SetCaption(std::string_view caption) override;
    bool Checked() const;
    void SetChecked(bool checked);
};

// A control in which one of several items is chosen.
class TChoiceControl : public TControl {
public:
    virtual void SetItems(const std::vector<std::string>& items) = 0; // the item index stays
    virtual int ItemIndex() const = 0;                                // or kNoItem
    virtual void SetItemIndex(int index) = 0;                         // one outside the list chooses none

protected:
    using TControl::TControl;
};

class TRadioGroup : public TChoiceControl {
public:
    TRadioGroup();

    void SetCaption(std::string_view caption) override;
    void SetItems(const std::vector<std::string>& items) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
};

class TComboBox : public TChoiceControl {
public:
    TComboBox();

    void SetItems(const std::vector<std::string>& items) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;

    TNotifyEvent OnChange;
};

class TSpinEdit : public TControl {
public:
    TSpinEdit(int min, int max);

    int Value() const;
    void SetValue(int value);
};

struct TOutlineNode {
    std::string text;
    std::int32_t data = 0;
    std::string value = {}; // what it stands for, which the text may shorten or adorn
    std::vector<TOutlineNode> children = {};

    bool operator==(const TOutlineNode&) const = default;
};

// A tree. Enter on a node counts as a double click.
class TOutline : public TControl {
public:
    TOutline();

    const std::vector<TOutlineNode>& Nodes() const { return FNodes; }
    void SetNodes(std::vector<TOutlineNode> nodes); // all expanded, and none selected

    // The way to the selected node: a top-level node, its child and so on. Empty when none is selected.
    std::vector<const TOutlineNode*> SelectedPath() const;
    void SelectLast();

    void FullExpand(); // the selected node stays in view
    void FullCollapse();
    int VisibleCount() const; // the nodes that are not folded away

    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;

    TNotifyEvent OnItemFocus;
    TNotifyEvent OnDblClick;

private:
    std::vector<TOutlineNode> FNodes;
};

} // namespace quorvan
