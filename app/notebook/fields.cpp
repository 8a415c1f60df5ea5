/*
 * Holds what differs between the kinds of notebook items, so that the notebook can treat its
 * fields alike. CreateField makes a control without its texts, LocaliseField labels it and can be
 * called again after a change of language, and WriteField and ReadField move its value. A value is
 * an int or a string depending on the kind, and both functions must agree on which.
 */
#include "app/notebook/fields.h"

#include "app/CheckLB.h"
#include "editor/genedla.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

using enum TNotebookItem::Kind;

std::vector<std::string> ChoiceTexts(const TNotebookItem& item)
{
    std::vector<std::string> texts;
    for (const TBilingualText& choice : item.choices)
        texts.push_back(choice.Current());
    return texts;
}

void LocaliseCheckList(const TNotebookItem& item, TCheckListBox& list)
{
    // Read before the list is emptied and set again by position, so the texts must come in the
    // same order in both languages.
    const int checked = GetCheckListMask(list);
    if (item.kind == FeelingList) {
        FeelingListFill(list);
    } else {
        list.Clear();
        for (const std::string& text : ChoiceTexts(item))
            list.Add(text);
    }
    SetCheckListMask(checked, list);
}

// A value that the table does not list shows as the first choice.
int ChoiceIndex(const TNotebookItem& item, int value)
{
    // Without a list of values, the value is the index itself. With the values 10, 20 and 50, 20
    // gives index 1, and an unlisted 30 gives 0, which ChosenValue then reads back as 10.
    if (item.choiceValues.empty())
        return value;
    const auto found = std::ranges::find(item.choiceValues, value);
    return found == item.choiceValues.end() ? 0 : static_cast<int>(found - item.choiceValues.begin());
}

std::optional<TSettingValue> ChosenValue(const TNotebookItem& item, const TChoiceControl& control)
{
    const int index = control.ItemIndex();
    if (index == kNoItem)
        return std::nullopt;
    return item.choiceValues.empty() ? index : item.choiceValues[index];
}

void WriteFeeling(TCheckListBox& list, const std::string& text)
{
    // The option array is the step between the stored text and the check marks, here and in
    // ReadFeeling.
    TFeelingArray options{};
    FeelingFromText(options, text);
    FeelingToCheckList(options, list);
}

std::string ReadFeeling(const TCheckListBox& list)
{
    TFeelingArray options{};
    FeelingFromCheckList(options, list);
    return FeelingToText(options);
}

} // namespace

TControl* CreateField(const TNotebookItem& item, TBox& parent)
{
    switch (item.kind) {
    case Label: return parent.Add<TLabel>();
    case Heading: {
        auto* heading = parent.Add<TLabel>();
        heading->SetBold(true);
        return heading;
    }
    case Button: return parent.Add<TButton>();
    case GroupBox: return parent.Add<TGroupBox>();
    case CheckBox: return parent.Add<TCheckBox>();
    case RadioGroup: return parent.Add<TRadioGroup>();
    case ComboBox: return parent.Add<TComboBox>();
    // item.max is the highest number here, but the greatest length of the text in a TextEdit.
    case SpinEdit: return parent.Add<TSpinEdit>(0, item.max);
    case NumberEdit: return parent.Add<TEdit>();
    case TextEdit: {
        auto* edit = parent.Add<TEdit>();
        edit->SetMaxLength(item.max);
        return edit;
    }
    case MaskList:
    case FeelingList: return parent.Add<TCheckListBox>();
    }
    // Reached by a kind without a case above. AddControl uses the result unchecked, so a new kind
    // needs its case here.
    return nullptr;
}

void LocaliseField(const TNotebookItem& item, TControl& control)
{
    control.SetCaption(item.caption.Current());
    control.SetHint(item.hint.Current());
    if (auto* choice = dynamic_cast<TChoiceControl*>(&control))
        choice->SetItems(ChoiceTexts(item));
    if (auto* list = dynamic_cast<TCheckListBox*>(&control))
        LocaliseCheckList(item, *list);
}

void WriteField(const TNotebookItem& item, TControl& control, const TSettingValue& value)
{
    // std::get throws when the value holds the other type, so the lambdas put it off until the
    // kind has told which one to ask for.
    const auto number = [&] { return std::get<int>(value); };
    const auto text = [&] { return std::get<std::string>(value); };
    switch (item.kind) {
    case CheckBox: static_cast<TCheckBox&>(control).SetChecked(number() != 0); break;
    case RadioGroup:
    case ComboBox: static_cast<TChoiceControl&>(control).SetItemIndex(ChoiceIndex(item, number())); break;
    case SpinEdit: static_cast<TSpinEdit&>(control).SetValue(number()); break;
    case NumberEdit: static_cast<TEdit&>(control).SetText(std::to_string(number())); break;
    case TextEdit: static_cast<TEdit&>(control).SetText(text()); break;
    case MaskList: SetCheckListMask(number(), static_cast<TCheckListBox&>(control)); break;
    case FeelingList: WriteFeeling(static_cast<TCheckListBox&>(control), text()); break;
    default: break;
    }
}

std::optional<TSettingValue> ReadField(const TNotebookItem& item, const TControl& control)
{
    switch (item.kind) {
    // An int rather than a bool, as number() in WriteField expects.
    case CheckBox: return static_cast<const TCheckBox&>(control).Checked() ? 1 : 0;
    case RadioGroup:
    case ComboBox: return ChosenValue(item, static_cast<const TChoiceControl&>(control));
    case SpinEdit: return static_cast<const TSpinEdit&>(control).Value();
    // Blanks around the number are allowed.
    case NumberEdit: return sys::ParseInt(sys::Trim(static_cast<const TEdit&>(control).Text()));
    case TextEdit: return static_cast<const TEdit&>(control).Text();
    case MaskList: return GetCheckListMask(static_cast<const TCheckListBox&>(control));
    case FeelingList: return ReadFeeling(static_cast<const TCheckListBox&>(control));
    default: return std::nullopt;
    }
}

} // namespace quorvan
