#include "app/settings/session_colours.h"
#include "app/settings/table.h"
#include "host/protocol.h"
#include "shell/ZavCalls.h"
#include "tests/app/program_fixture.h"

namespace quorvan::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TSettingValues CurrentSettings(tQuorvanEditor& editor)
{
    TSettingValues values;
    for (const TSetting& setting : Settings(editor))
        values[setting.key] = setting.get(editor);
    return values;
}

TEST(Settings, AFirstRunAsksItsQuestionsAndSavesOnlyWhatDiffers)
{
    const ProgramPlace place;
    std::filesystem::remove(place.programs / "quorvan.ini");
    {
        ProgramRun run(Start::Later);
        run.answers = {mrYes, mrYes};
        run.Show();
        run.AwaitPrompt();
        EXPECT_THAT(run.BoxTexts(), ElementsAre(HasSubstr("German language"), HasSubstr("Wollen Sie Wordstar")));
        EXPECT_EQ(run.Menu("Suchen/Suchen").caption, "~Suchen\tStrg-QF");
        EXPECT_EQ(run.Panel(piInsert).Caption(), "Einf");
        EXPECT_EQ(run.editor.FontHeight(), 18);
        run.form.Close();
    }
    EXPECT_THAT(sys::SplitLines(place.Profile()),
                testing::UnorderedElementsAre("[QUORVAN1]", "QV_LANGUAGE=1", "KeystrokeMap=0", "Wrap=1",
                                              "LastExecutedVersion=90", "WindowState=0",
                                              "FeelingArray=XOXXXXXOXOOOOOOOO"));
    ProgramRun again;
    EXPECT_THAT(again.boxes, testing::IsEmpty());
    EXPECT_EQ(again.editor.GetKeystrokeMap(), kmWordstar);
}

// A further window reads the profile, which is still the one from before the answers.
TEST(Settings, TheFirstRunAnswersHoldForAFurtherWindowBeforeAnySave)
{
    const ProgramPlace place;
    std::filesystem::remove(place.programs / "quorvan.ini");
    ProgramRun run(Start::Later);
    run.answers = {mrYes, mrNo};
    run.Show();
    run.AwaitPrompt();
    ASSERT_EQ(run.boxes.size(), 2U);
    const std::string feeling = FeelingToText(run.editor.Feeling());

    run.Keys("<C-w>");
    ASSERT_EQ(run.editor.Windows().size(), 2U);
    tQuorvanEditor& second = *run.editor.Windows().back();
    run.Settle();
    EXPECT_EQ(run.boxes.size(), 2U);
    EXPECT_EQ(GetLanguage(), kGerman);
    EXPECT_EQ(second.GetKeystrokeMap(), kmMixed);
    EXPECT_EQ(FeelingToText(second.Feeling()), feeling);
    EXPECT_EQ(run.Menu(second, "Suchen/Suchen").caption, "~Suchen\tStrg-F");
    EXPECT_THAT(place.Profile(), Not(HasSubstr("LastExecutedVersion")));
}

TEST(Settings, EveryOneComesBackAfterARestart)
{
    const ProgramPlace place;
    TSettingValues changed;
    {
        ProgramRun run;
        for (const TSetting& setting : Settings(run.editor)) {
            const int* fallback = std::get_if<int>(&setting.fallback);
            const TSettingValue value = !fallback                       ? TSettingValue("a, \"b\";grün"_850)
                                        : *fallback < setting.range.max ? *fallback + 1
                                                                        : *fallback - 1;
            setting.set(run.editor, value);
            EXPECT_EQ(setting.get(run.editor), value) << setting.key;
        }
        run.form.Close();
        changed = CurrentSettings(run.editor);
    }
    ProgramRun again(Start::Later);
    EXPECT_EQ(CurrentSettings(again.editor), changed);
}

TEST(Settings, ValuesOutsideTheirRangesFallBack)
{
    const ProgramPlace place(
        "QV_LANGUAGE=9\nKeystrokeMap=3\nActionVIO=-1\nTopPanelVisibility=7\nStdinScrollType=5\n"
        "ObserveVIO=900\nListboxAfterXQuarterSeconds=256\nWindow_Width=0\nWindow_Left=99999\n"
        "Fontnr_IBM=200\nFontnr_WIN=0\nOutputHistoryLimit=-4\nBackgroundcolor=white\n"
        "NavtreeWidth=-3\nFlyOverRed=maybe\nFlyOverGreen=7\n",
        {"/COLOR:7"});
    ProgramRun run;
    for (const TSetting& setting : Settings(run.editor)) {
        if (setting.key != std::string_view("LastExecutedVersion")) {
            EXPECT_EQ(setting.get(run.editor), setting.fallback) << setting.key;
        }
    }
}

TEST(Settings, TheCommandLineOverridesTheProfileAndLeavesItAlone)
{
    const ProgramPlace place({}, {"/WIDTH:500", "/COLOR:101"});
    place.WriteProfile("Window_Width=700\nSessionColor=0\nOutputHistoryLimit=5\nLastExecutedVersion=80\n");
    ProgramRun run;
    EXPECT_EQ(run.form.Width(), 500);
    EXPECT_EQ(run.editor.Color(), clWhite);
    EXPECT_EQ(run.editor.GetStderrBackgroundColor(), clWhite);
    run.form.Close();
    EXPECT_THAT(place.Profile(), HasSubstr("Window_Width=700"));
    EXPECT_THAT(place.Profile(), HasSubstr("OutputHistoryLimit=50"));
    EXPECT_THAT(place.Profile(), Not(HasSubstr("Backgroundcolor")));
}

TEST(Settings, ColourNumbersAndInstancesHaveTheirTints)
{
    const struct {
        int number;
        TColor text;
        TColor background;
    } kNumbers[] = {
        {1, clLtGray, BlendColor(clBlack, clBlack, 0.5)},
        {3, clLtGray, BlendColor(clBlack, 0x006400, 0.5)},
        {101, clBlack, clWhite},
        {102, clBlack, BlendColor(clWhite, 0x00008B, 0.1)},
        {201, clBlack, BlendColor(clWhite, clBlack, 0.1)}, // only 101 itself is white
        {301, clBlack, BlendColor(clWhite, clBlack, 0.1)},
        {305, clBlack, BlendColor(clWhite, clYellow, 0.1)},
    };
    for (const auto& [number, text, background] : kNumbers) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(NumberedColors(number));
        EXPECT_EQ(NumberedColors(number)->text, text);
        EXPECT_EQ(NumberedColors(number)->background, background);
    }
    for (const int number : {-3, 0, 6, 100, 106})
        EXPECT_FALSE(NumberedColors(number)) << number;
    EXPECT_EQ(InstanceColors(6, {clWhite, clBlue}).background, clBlue);
    EXPECT_EQ(InstanceColors(4, {clBlack, clWhite}).background, BlendColor(clWhite, 0x800000, 0.1));
}

TEST(Settings, EveryWindowReadsThePlaceOfTheTree)
{
    const ProgramPlace place("NavtreeWidth=300\n");
    ProgramRun run;
    EXPECT_EQ(NavtreeWidth, 300);
    for (const auto& [key, value] :
         {std::pair{"NavtreeWidth", 310}, {"NavtreeHeight", 320}, {"NavtreeTop", 33}, {"NavtreeLeft", 34}})
        IniFile->WriteInteger(kSettingsSection, key, value);
    run.OpenWindow();
    EXPECT_THAT((std::vector{NavtreeWidth, NavtreeHeight, NavtreeTop, NavtreeLeft}),
                ElementsAre(310, 320, 33, 34));
}

// Another copy, in a folder of its own, has the first number. Its settings are not this copy's.
void TakeFirstNumber(sys::NamedPipe& pipe)
{
    ASSERT_TRUE(sys::Succeeded(ZavCreateNPipe(host::CommandPipeName(1), sys::PipeDirection::Outbound, pipe)));
}

TEST(Settings, TheSecondInstanceIsTintedAndWritesOnlyItsFont)
{
    const ProgramPlace place;
    sys::NamedPipe firstInstance;
    TakeFirstNumber(firstInstance);
    const TIniFile firstOfThisCopy(sys::ProgramDirectory() + "quorvan.ini");
    {
        ProgramRun run;
        EXPECT_EQ(run.editor.Color(), BlendColor(clBlack, 0x00008B, 0.5));
        EXPECT_EQ(run.editor.GetStderrBackgroundColor(), run.editor.Color());
        EXPECT_EQ(run.form.IconName(), "icon_quorvan_1g");
        run.ClickPanel(piSettings);
        EXPECT_THAT(run.BoxTexts(), ElementsAre(HasSubstr("only instance Nr. 1")));
        EXPECT_EQ(Form31, nullptr);
        run.Keys("<C-e>");
        run.form.Close();
    }
    EXPECT_THAT(
        sys::SplitLines(place.Profile()),
        testing::UnorderedElementsAre("[QUORVAN1]", "LastExecutedVersion=90", "Fontnr_IBM=12", "Fontnr_WIN=11"));
}

TEST(Settings, TheFirstProcessOfACopyKeepsItsAnswersWhateverNumberItGets)
{
    const ProgramPlace place;
    std::filesystem::remove(place.programs / "quorvan.ini");
    sys::NamedPipe otherCopy;
    TakeFirstNumber(otherCopy);
    {
        ProgramRun run(Start::Later);
        run.answers = {mrNo, mrNo};
        run.Show();
        run.AwaitPrompt();
        ASSERT_EQ(run.editor.GetInstanceNumber(), 2);
        EXPECT_THAT(run.BoxTexts(), ElementsAre(HasSubstr("German language"), HasSubstr("Wordstar")));
        run.ClickPanel(piSettings);
        EXPECT_NE(Form31, nullptr);
        run.form.Close();
    }
    EXPECT_THAT(place.Profile(), HasSubstr("LastExecutedVersion=90"));
    ProgramRun again;
    EXPECT_THAT(again.boxes, testing::IsEmpty());
    EXPECT_EQ(again.editor.GetKeystrokeMap(), kmMixed);
}

TEST(Settings, TheNotebookReachesEveryWindowAndTheProfile)
{
    const ProgramPlace place;
    ProgramRun run;
    tQuorvanEditor& second = run.OpenWindow();
    run.Choose("Options/Settings");
    const auto use = [&](int language) {
        Form31->FindControl<TComboBox>("ComboBox1")->SetItemIndex(language);
        Form31->FindControl<TButton>("Button1")->Click();
        run.Settle();
    };

    Form31->FindControl<TRadioGroup>("RadioGroup3")->SetItemIndex(pvNever);
    Form31->FindControl<TCheckListBox>("CheckListBox1")->SetState(opStartOverwriting, cbChecked);
    use(kGerman);
    EXPECT_EQ(run.Menu(second, "Sitzung/Beenden").caption, "~Beenden\t ");
    EXPECT_FALSE(second.TopPanel().Visible());
    EXPECT_FALSE(second.GetInsertMode());
    EXPECT_THAT(place.Profile(), HasSubstr("TopPanelVisibility=0"));

    use(kEnglish);
    EXPECT_EQ(run.Menu(second, "Search/Find").caption, "~Find\tCtrl-F");
    EXPECT_EQ(second.TopPanel().Control(piInsert).Caption(), "Ovrw");
}

// The language box speaks at once, and only "Use" keeps its choice, also when the window closes beside the
// notebook.
TEST(Settings, ALanguageChosenButNotUsedIsNotStored)
{
    const ProgramPlace place;
    {
        ProgramRun run;
        run.Choose("Options/Settings");
        Form31->FindControl<TComboBox>("ComboBox1")->SetItemIndex(kGerman);
        Application->MainForm()->PostMsg(WM_LANGUAGECHANGED); // as the box does when the user picks
        run.Settle();
        ASSERT_EQ(GetLanguage(), kGerman);
        run.form.Close();
        EXPECT_EQ(GetLanguage(), kEnglish);
    }
    EXPECT_THAT(place.Profile(), Not(HasSubstr("QV_LANGUAGE")));
}

TEST(Settings, AProfileThatCannotBeWrittenIsReported)
{
    const ProgramPlace place;
    ProgramRun run;
    std::filesystem::rename(place.programs, place.scratch / "moved");
    place.scratch.Write(place.programs);
    run.form.Close();
    EXPECT_THAT(run.BoxTexts(), ElementsAre(testing::AllOf(HasSubstr("Error writing"), HasSubstr("quorvan.ini"))));
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
} // namespace quorvan::test
