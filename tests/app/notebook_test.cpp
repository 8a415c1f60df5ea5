/*
 * Works the settings notebook through its named controls and compares what it reads back, as a map
 * from setting to value, with a baseline written beforehand. The notebook reports to its owner by
 * message: on applying, the main form collects the values, and on a change of language it switches
 * the language and has the notebook relabelled. The language is shared by the whole process, so
 * the fixture returns to English after a test.
 */
#include "app/Unit31.h"

#include "editor/orvforms.h"
#include "platform/seam/seam.h"
#include "platform/system/drives.h"
#include "platform/system/text.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

namespace quorvan::test {
namespace {

// Reading the notebook after writing this map must give exactly the same map, so a new entry needs
// a control that can hold its value.
const TSettingValues kSettings = {
    {"QV_LANGUAGE", 0},
    {"KeystrokeMap", 0},
    {"HighlightRightmost", 1},
    {"IBM_DefaultCodepage", 437},
    {"TopPanelVisibility", 1},
    {"SessionColor", 0},
    {"PMseparateSession", 1},
    {"StdinScrollType", 4},
    {"ListboxAfterXQuarterSeconds", 255},
    {"FlyOverRed", 1},
    {"FlyOverYellow", 0},
    {"FlyOverGreen", 1},
    {"EnterExpands", 0},
    {"PaleHints", 1},
    {"FlyOverCommandRed", 0},
    {"SpecialSyntaxCommands", "C;grün"_850},
    {"ActionVIO", 2},
    {"ObserveVIO", 6},
    {"VIOfollowsMainWindow", 0},
    {"AutoHideVIOwindow", 1},
    {"FeelingArray", "XOXXOOOOOOOOOOOOX"},
    {"SaveOutputHistory", 1},
    {"RemoveSimilarCommands", 0},
    {"EndlessBrowsing", 1},
    {"CloseWhenExitCmdInsteadOfRestart", 0},
    {"LimitOutputHistory", 1},
    {"OutputHistoryLimit", 500},
};

// Does with the notebook's messages what the main window's editor does.
struct MainForm : TForm {
    void HandleMessage(TMessage& message) override
    {
        if (message.msg == WM_APPLYSETTINGS && message.param1 == kApplyNotebook)
            applied.push_back(Form31->ReadSettingsFromNotebook());
        if (message.msg == WM_LANGUAGECHANGED) {
            // The language has to change before the relabelling, which takes its texts from the
            // one in force. value() requires that a language is selected.
            SetLanguage(Form31->SelectedLanguage().value());
            Form31->LocaliseSettingsNotebook();
        }
    }

    std::vector<TSettingValues> applied;
};

class Notebook : public testing::Test, protected Seam {
protected:
    Notebook()
    {
        // The values go in before the notebook is first shown.
        notebook.WriteSettingsToNotebook(kSettings);
        Open();
    }
    ~Notebook() override { SetLanguage(kEnglish); }

    void Open()
    {
        notebook.Show();
        Settle();
    }

    template <class Control = TControl>
    Control& Named(std::string_view name)
    {
        // The result is dereferenced at once, so the name must belong to a control of the
        // requested type.
        return *notebook.FindControl<Control>(name);
    }

    void PressKeysIn(std::string_view name, std::string_view keys)
    {
        // Keys go to whatever has the focus, so the change of focus is settled before they are
        // sent.
        Named(name).FOCUS();
        Settle();
        Keys(keys);
    }

    // Must stay declared before the notebook, which takes it as owner on construction.
    MainForm& main = *Create<MainForm>(Application);
    TForm31& notebook = *Create<TForm31>(&main);
};

TEST_F(Notebook, UseAppliesAndOnlyTheOtherButtonsClose)
{
    PressKeysIn("Edit1", "<Esc>");
    EXPECT_FALSE(notebook.Visible());
    Open();
    Named<TButton>("Button1").Click();
    EXPECT_TRUE(notebook.Visible());
    Named<TButton>("Button2").Click();
    EXPECT_FALSE(notebook.Visible());
    Open();
    Named<TButton>("Button3").Click();
    EXPECT_FALSE(notebook.Visible());
    // Two entries for four actions: Button1 and Button2 apply, while Escape and Button3 only
    // close.
    EXPECT_EQ(main.applied, (std::vector{kSettings, kSettings}));

    notebook.Free();
    // Other code reaches the notebook through this global, so it must not keep pointing at a freed
    // form.
    EXPECT_EQ(Form31, nullptr);
}

TEST_F(Notebook, EachKindOfControlChangesItsSettingAlone)
{
    const struct {
        int page;
        const char* control;
        const char* keys;
        const char* setting;
        // No value means that the setting is missing from the result, as for "abc", which is no
        // code page number.
        std::optional<TSettingValue> value;
    } cases[] = {
        {0, "ComboBox3", "<Up>", "KeystrokeMap", 1},
        {0, "ComboBox3", "<Down>", "KeystrokeMap", 2},
        {0, "CheckBox1", " ", "HighlightRightmost", 0},
        {0, "Edit1", "<C-a>850", "IBM_DefaultCodepage", 850},
        {0, "Edit1", "<C-a>abc", "IBM_DefaultCodepage", std::nullopt},
        {3, "Edit2", "<End>;git", "SpecialSyntaxCommands", "C;grün;git"_850},
        {4, "CheckListBox2", "<Home> <Down> ", "ObserveVIO", 5},
        {5, "CheckListBox1", "<End><CR>", "FeelingArray", "XOXXOOOOOOOOOOOOO"},
        {6, "SpinEdit2", "<C-a>12", "OutputHistoryLimit", 12},
    };
    for (const auto& [page, control, keys, setting, value] : cases) {
        SCOPED_TRACE(std::string(control) + keys);
        // Restores the baseline, so that a case does not see the changes of the one before.
        notebook.WriteSettingsToNotebook(kSettings);
        notebook.TabbedNotebook1->SetPageIndex(page);
        PressKeysIn(control, keys);
        // Comparing the whole map also catches a control that changes a setting other than its
        // own. ObserveVIO shows how a check list becomes a number: 6 has bits 1 and 2 set, the
        // first space sets bit 0 and gives 7, the second clears bit 1 and gives 5. KeystrokeMap
        // shows that list order is not value order, as 1 stands above 0 and 2 below it.
        TSettingValues expected = kSettings;
        expected.erase(setting);
        if (value)
            expected[setting] = *value;
        EXPECT_EQ(notebook.ReadSettingsFromNotebook(), expected);
    }
}

TEST_F(Notebook, ChangingTheLanguageThereAndBackKeepsWhatWasEntered)
{
    PressKeysIn("ComboBox1", "<Down>");
    EXPECT_EQ(notebook.Caption(), "Quorvan Einstellungen");
    EXPECT_EQ(notebook.TabbedNotebook1->TabText(1), "Fenster");
    EXPECT_EQ(notebook.TabbedNotebook1->PageHint(1), "PM Fenster Einstellungen");
    EXPECT_EQ(Named("CheckBox4").Caption(), "Endloses Blättern"_850);
    EXPECT_EQ(Named<TListBox>("CheckListBox2").Items().at(0), "Cursorbewegung in VIO Fenster");

    // The language box still has the focus, so this chooses English again.
    Keys("<Up>");
    EXPECT_EQ(notebook.Caption(), "Quorvan Settings");
    EXPECT_EQ(Named("CheckBox4").Caption(), "Endless browsing");
    // Relabelling replaces the texts of lists and boxes, but must not lose what is selected or
    // ticked in them.
    EXPECT_EQ(notebook.ReadSettingsFromNotebook(), kSettings);
}

// The language box takes effect at once, so a notebook left without "Use" puts back the language in force.
TEST_F(Notebook, CancelTakesBackTheChosenLanguage)
{
    PressKeysIn("ComboBox1", "<Down>");
    // Without this check the test would also pass if the choice had no effect at all.
    ASSERT_EQ(GetLanguage(), kGerman);
    Named<TButton>("Button3").Click();
    Settle();
    EXPECT_EQ(GetLanguage(), kEnglish);
    // The box has to go back together with the language, or the next "Use" would apply German
    // after all.
    EXPECT_EQ(notebook.SelectedLanguage(), kEnglish);
    EXPECT_EQ(notebook.Caption(), "Quorvan Settings");
    EXPECT_TRUE(main.applied.empty());
}

TEST_F(Notebook, CancelKeepsTheLanguageThatWasUsed)
{
    PressKeysIn("ComboBox1", "<Down>");
    Named<TButton>("Button1").Click();
    Named<TButton>("Button3").Click();
    Settle();
    // "Use" makes German the language that a later cancel returns to.
    EXPECT_EQ(GetLanguage(), kGerman);
    EXPECT_EQ(notebook.Caption(), "Quorvan Einstellungen");
    EXPECT_EQ(main.applied.at(0).at("QV_LANGUAGE"), TSettingValue(kGerman));
}

TEST_F(Notebook, HelpIsThatOfThePage)
{
    const ScratchDirectory scratch;
    // The panels are numbered by page: 29 is for page 0, where Edit1 sits, and 33 for page 4 with
    // the VIO settings. Panel 28 serves the notebook as a whole.
    Application->HelpFile = sys::FromHostPath(
        scratch.Write("h", "@panel 1 I Intro\n@panel 28 S All\n@panel 29 A General\n@panel 33 B VIO\n").string());
    PressKeysIn("Edit1", "<F1>");
    EXPECT_EQ(HelpText(), "General");
    Named<TButton>("Button10").Click();
    EXPECT_EQ(HelpText(), "VIO");
    // This button belongs to no single page, so its help is the general panel.
    PressKeysIn("Button3", "<F1>");
    EXPECT_EQ(HelpText(), "All");
}

} // namespace
} // namespace quorvan::test
