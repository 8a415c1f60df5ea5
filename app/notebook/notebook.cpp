/*
 * Builds the settings window from the table that NotebookPages gives and moves values between its
 * controls and a set of settings. AddControl enters each control in FFields next to its item, and
 * localising, writing, reading and finding by name all work on that list. The "Use" buttons store
 * no settings themselves but send the main form a message. The language box is tracked apart in
 * FAppliedLanguage, because a change there takes effect before "Use".
 */
#include "app/Unit31.h"

#include "app/notebook/fields.h"
#include "editor/genedla.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

using enum TNotebookItem::Kind;
using enum TNotebookItem::Place;

// A page must hold a combo box of this name: what FindControl returns for it is used without a
// test for null.
constexpr std::string_view kLanguageBox = "ComboBox1";

const TNotebookItem kUseButton = {Button, "Button1", {}, {"Use", "Verwenden"}};
const TNotebookItem kUseAndCloseButton = {Button, "Button2", {}, {"Use + Close", "Verwenden+Schließen"_850}};
const TNotebookItem kCancelButton = {Button, "Button3", {}, {"Cancel", "Abbrechen"}};

} // namespace

void TForm31::SetupComponent()
{
    TForm::SetupComponent();
    Form31 = this;
    SetName("Form31");
    OnScan = CloseOnEscape;
    SetHelpContext(P_SETTINGS.panel); // for the tabs and the buttons, which belong to no page

    TBox* content = TBox::Filling(*this);
    TabbedNotebook1 = content->Add<TTabbedNotebook>();
    // FFields keeps the addresses of the items, and the help button's action refers to its page,
    // so the table must outlive the form.
    for (const TNotebookPage& page : NotebookPages())
        AddPage(page);
    AddButtons(*content);

    FindControl<TComboBox>(kLanguageBox)->OnChange = [](TControl*) {
        // Posted, not sent, so that the box's own handler can return before the language changes.
        Application->MainForm()->PostMsg(WM_LANGUAGECHANGED);
    };
    OnClose = [this] { TakeBackLanguage(); };
    // Gives the controls their first texts, on which the size found by FitToContent depends.
    LocaliseSettingsNotebook();
    TBox::FitToContent(*this);
}

void TForm31::Destroy()
{
    Form31 = nullptr;
    TForm::Destroy();
}

void TForm31::AddPage(const TNotebookPage& page)
{
    TBox* column = TabbedNotebook1->AddPage();
    column->SetHelpContext(page.help.panel);
    std::vector<TControl*> labels;
    std::vector<TControl*> labelled;
    TBox* group = column;
    TBox* row = nullptr;

    for (auto item = page.items.begin(); item != page.items.end(); ++item) {
        // Beside marks an item that joins the one before it, so the loop looks one ahead: of a
        // label, a Beside box and a Beside label, the first opens the row, the second keeps it
        // open and the third closes it.
        const bool rowGoesOn = std::next(item) != page.items.end() && std::next(item)->place == Beside;
        const bool startsRow = rowGoesOn && !row;
        if (item->place == AfterGap)
            column->AddGap();
        if (startsRow)
            row = column->Add<TBox>(bkRow);

        TControl* control = AddControl(row ? *row : item->place == InGroup ? *group : *column, *item);
        if (item->kind == GroupBox)
            group = static_cast<TBox*>(control);
        // Pairs a row's leading label with the control right after it; a third item of the row
        // joins neither list. Giving each list one width lines up the rows of the page.
        if (startsRow && item->kind == Label)
            labels.push_back(control);
        else if (labelled.size() < labels.size())
            labelled.push_back(control);
        if (row && !rowGoesOn)
            std::exchange(row, nullptr)->AddStretch();
    }

    // Kept for LocaliseSettingsNotebook, since the widths change with the language.
    FColumns.insert(FColumns.end(), {labels, labelled});

    column->AddStretch();
    TBox* foot = column->Add<TBox>(bkRow);
    foot->AddStretch();
    AddButton(*foot, page.helpButton, [&page] { page.help.Show(); });
}

void TForm31::AddButtons(TBox& parent)
{
    TBox* row = parent.Add<TBox>(bkRow);
    row->AddStretch();
    AddButton(*row, kUseButton, [this] { Apply("Use"); });
    AddButton(*row, kUseAndCloseButton, [this] {
        // Records the language box's choice, so that closing finds nothing to take back.
        Apply("Use + Close");
        Close();
    });
    AddButton(*row, kCancelButton, [this] { Close(); });
}

TControl* TForm31::AddControl(TBox& parent, const TNotebookItem& item)
{
    TControl* control = CreateField(item, parent);
    control->SetName(item.name);
    FFields.push_back({&item, control});
    return control;
}

void TForm31::AddButton(TBox& parent, const TNotebookItem& item, const std::function<void()>& action)
{
    static_cast<TButton*>(AddControl(parent, item))->OnClick = [action](TControl*) { action(); };
}

TControl* TForm31::FindComponent(std::string_view name) const
{
    const auto found = std::ranges::find(FFields, name, [](const TField& field) { return field.item->name; });
    return found == FFields.end() ? nullptr : found->control;
}

void TForm31::Apply(std::string_view logLine)
{
    LogWriteln(logLine);
    FAppliedLanguage = FindControl<TComboBox>(kLanguageBox)->ItemIndex();
    Application->MainForm()->SendMsg(WM_APPLYSETTINGS, kApplyNotebook);
}

// The language box changes the language at once, and only "Use" stores it: one left behind by Cancel or Esc would
// speak in the windows' dialogs while their menus and the profile keep the other.
void TForm31::TakeBackLanguage()
{
    auto* box = FindControl<TComboBox>(kLanguageBox);
    if (box->ItemIndex() == FAppliedLanguage)
        return;
    box->SetItemIndex(FAppliedLanguage);
    Application->MainForm()->SendMsg(WM_LANGUAGECHANGED); // before a closing window saves the settings
}

void TForm31::LocaliseSettingsNotebook()
{
    SetCaption(Choose("Quorvan Einstellungen", "Quorvan Settings"));
    int index = 0;
    for (const TNotebookPage& page : NotebookPages())
        SetPageTexts(TabbedNotebook1, index++, page.tab.Current(), page.heading.Current());
    for (const auto& [item, control] : FFields)
        LocaliseField(*item, *control);
    // Comes after the new captions, as they decide the widths.
    for (const std::vector<TControl*>& column : FColumns)
        TBox::MakeSameWidth(column);
}

void TForm31::WriteSettingsToNotebook(const TSettingValues& values)
{
    for (const auto& [item, control] : FFields) {
        // Items without a setting are passed over; at() throws when a setting has no value.
        if (item->setting)
            WriteField(*item, *control, values.at(item->setting));
    }
    // Taken from the box, not from the values, since ChoiceIndex may have shown another choice.
    FAppliedLanguage = FindControl<TComboBox>(kLanguageBox)->ItemIndex();
}

TSettingValues TForm31::ReadSettingsFromNotebook() const
{
    TSettingValues values;
    for (const auto& [item, control] : FFields) {
        // Kinds that hold no value, such as Label or Button, give nothing here.
        if (const std::optional<TSettingValue> value = ReadField(*item, *control))
            values[item->setting] = *value;
    }
    return values;
}

std::optional<int> TForm31::SelectedLanguage() const
{
    const int index = FindControl<TComboBox>(kLanguageBox)->ItemIndex();
    return index == kNoItem ? std::nullopt : std::optional(index);
}

} // namespace quorvan
