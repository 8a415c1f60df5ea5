/*
 * Wraps Qt's buttons, boxes and choices as toolkit controls: a constructor makes the widget, and
 * the methods pass values to it and read them back, so the widget holds the state. Captions are
 * the exception, as TControl gets them too. Where Qt would report a change made by the program,
 * the setter blocks the signal, so that the events tell of the user's actions.
 */
#include "platform/toolkit/dialog_controls.h"

#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/widgets/signals.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace quorvan {
namespace {

// A frame with a column of radio buttons. The ids in the button group are the item indexes,
// running from 0 without a gap, and SetItems relies on that. Both the group and the layout are
// deleted with the widget.
class TRadioWidget : public QGroupBox {
public:
    TRadioWidget() : buttons(new QButtonGroup(this)) { new QVBoxLayout(this); }

    QButtonGroup* buttons;
};

QButtonGroup* ButtonsOf(const TRadioGroup& group)
{
    return WidgetOf<TRadioWidget>(group)->buttons;
}

} // namespace

void CloseOnEscape(TControl* sender, TKeyCode& keyCode)
{
    if (keyCode == vkEsc) {
        // The key counts as used, so the caller finds no Esc left to act on.
        keyCode = 0;
        sender->Form()->Close();
    }
}

TButton::TButton(std::string_view caption) : TControl(MakePeer(new QPushButton))
{
    WidgetOf<QPushButton>(*this)->setAutoDefault(true); // Enter presses the button that has the focus
    NotifyOnSignal(*this, WidgetOf<QPushButton>(*this), &QPushButton::clicked, OnClick);
    // The class is named because a virtual call in a constructor does not reach an override of a
    // derived class anyway.
    TButton::SetCaption(caption);
}

void TButton::SetCaption(std::string_view caption)
{
    TControl::SetCaption(caption);
    WidgetOf<QPushButton>(*this)->setText(CaptionToQt(caption));
}

void TButton::MakeSquare()
{
    // Takes the height Qt suggests as the width: a hint of 80 by 26 gives a width of 26. A later
    // caption does not change it.
    WidgetOf(*this)->setFixedWidth(WidgetOf(*this)->sizeHint().height());
}

void TButton::Click()
{
    // Runs through Qt's clicked signal, so OnClick is notified as after a real click. A disabled
    // button does nothing.
    WidgetOf<QPushButton>(*this)->click();
}

TCheckBox::TCheckBox() : TControl(MakePeer(new QCheckBox)) {}

void TCheckBox::SetCaption(std::string_view caption)
{
    TControl::SetCaption(caption);
    WidgetOf<QCheckBox>(*this)->setText(CaptionToQt(caption));
}

bool TCheckBox::Checked() const
{
    return WidgetOf<QCheckBox>(*this)->isChecked();
}

void TCheckBox::SetChecked(bool checked)
{
    WidgetOf<QCheckBox>(*this)->setChecked(checked);
}

TRadioGroup::TRadioGroup() : TChoiceControl(MakePeer(new TRadioWidget)) {}

void TRadioGroup::SetCaption(std::string_view caption)
{
    TControl::SetCaption(caption);
    WidgetOf<QGroupBox>(*this)->setTitle(CaptionToQt(caption));
}

// Buttons are kept where they can be, and with them the choice and the tab order.
void TRadioGroup::SetItems(const std::vector<std::string>& items)
{
    QButtonGroup* buttons = ButtonsOf(*this);
    int index = 0;
    for (const std::string& item : items) {
        // Going from three items to two gives the buttons 0 and 1 new texts and deletes button 2.
        // Going from two to three adds only button 2.
        if (!buttons->button(index)) {
            buttons->addButton(new QRadioButton, index);
            WidgetOf(*this)->layout()->addWidget(buttons->button(index));
        }
        buttons->button(index++)->setText(CaptionToQt(item));
    }
    // The index now equals the number of items. Deleting a button also takes it out of the group
    // and the layout, and the first id without a button ends the loop.
    while (const QAbstractButton* spare = buttons->button(index++))
        delete spare;
}

int TRadioGroup::ItemIndex() const
{
    // Gives -1, the value of kNoItem, when no button is checked.
    return ButtonsOf(*this)->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    QButtonGroup* buttons = ButtonsOf(*this);
    // An exclusive group does not let its checked button be cleared. With the rule lifted, an
    // index that no button has, such as kNoItem, leaves them all unchecked.
    buttons->setExclusive(false);
    for (QAbstractButton* button : buttons->buttons())
        button->setChecked(buttons->id(button) == index);
    buttons->setExclusive(true);
}

TComboBox::TComboBox() : TChoiceControl(MakePeer(new QComboBox))
{
    auto* box = WidgetOf<QComboBox>(*this);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Qt emits this signal for changes by the program too, which is why the setters below block
    // it.
    NotifyOnSignal(*this, box, &QComboBox::currentIndexChanged, OnChange);
}

void TComboBox::SetItems(const std::vector<std::string>& items)
{
    auto* box = WidgetOf<QComboBox>(*this);
    // Both clearing the box and adding the first item move the current index, and each would
    // otherwise reach OnChange.
    const QSignalBlocker quiet(box);
    const int index = box->currentIndex();
    box->clear();
    for (const std::string& item : items)
        box->addItem(ToQt(item));
    // The choice is kept by position, not by text. A box that was empty had -1, so its first
    // filling leaves nothing chosen. An index past the end of a shorter list also leaves nothing
    // chosen.
    box->setCurrentIndex(index);
}

int TComboBox::ItemIndex() const
{
    return WidgetOf<QComboBox>(*this)->currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
    const QSignalBlocker quiet(WidgetOf(*this));
    WidgetOf<QComboBox>(*this)->setCurrentIndex(index);
}

TSpinEdit::TSpinEdit(int min, int max) : TControl(MakePeer(new QSpinBox))
{
    WidgetOf<QSpinBox>(*this)->setRange(min, max);
}

int TSpinEdit::Value() const
{
    return WidgetOf<QSpinBox>(*this)->value();
}

void TSpinEdit::SetValue(int value)
{
    // QSpinBox brings the value into its range: with 1 to 10, a 15 becomes 10.
    WidgetOf<QSpinBox>(*this)->setValue(value);
}

} // namespace quorvan
