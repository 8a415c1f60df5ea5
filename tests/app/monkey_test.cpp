// A user who does anything at all, while programs write to both streams. --gtest_random_seed=N gives another one.
//
// Whatever it sends is harmless: its alphabet spells only the scripts below, the search path holds nothing else,
// and the program directory lacks the program that a new session would start.
#include "tests/app/program_fixture.h"
#include "tests/support/waiting.h"

#include <random>

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;

constexpr int kSteps = 200;
constexpr std::size_t kMostWindows = 3;
// A character that stands here twice is typed twice as often: q, x and the blank each 2 times in
// 8, 7 and the hyphen once.
constexpr std::string_view kAlphabet = "qqxx7-  ";
constexpr char kProgressMark = '%'; // on lines that overwrite themselves

// "q" mixes what is hard to show: colours, both streams in turn, long unbroken runs of digits,
// tabs and lines without an end. Its progress line writes "%1", returns to the start, writes "%22"
// and backs over the last 2, which leaves "%23". "qq" waits for input, "qx" leaves "q" writing
// behind the prompt, "xq" writes to the terminal itself, and "xxq" kills the process that started
// it.
constexpr std::pair<const char*, const char*> kScripts[] = {
    {"q", R"(for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
               printf '\033[32m%s\033[39m q7 x7  7-7 qqq-\n' $i
               printf 'x7:%s: \033[1;33m%0130d\033[0m 7 7-7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7\n' $i 7 >&2
               printf '%%1\r%%22\b3\n\t%0300d' 7; printf 'q7 ' >&2; /bin/sleep 0.01; echo
             done)"},
    {"qq", "printf '7? '; read -r answer; echo \"$answer\" >&2"},
    {"qx", "q &"},
    {"xq", "echo 7 >/dev/tty; /bin/sleep 0.1"},
    {"xxq", "kill -9 $PPID"},
};

// Some of these hold line ends, so a paste can enter commands, and one is a long line without a
// blank.
const std::string kClipboardTexts[] = {"q", "x7 q7", "q\r\nqq\r\nx", "\r\n", "7\t7\r\n", std::string(300, '7')};
constexpr const char* kFiles[] = {"H:\\x7", "H:\\q7", "H:\\q7\\x 7"};
constexpr const char* kSearchTexts[] = {"", "7", "q7", " ", "x"};

class MonkeyPlace : public ProgramPlace {
public:
    explicit MonkeyPlace(TKeystrokeMap map)
        : ProgramPlace("KeystrokeMap=" + std::to_string(map) + "\nSaveOutputHistory=1\n")
    {
        for (const auto& [name, body] : kScripts)
            scratch.WriteProgram(FScripts / name, std::string("#!/bin/sh\n") + body + '\n');
        home.Write("x7", "7 7\n77\n");
        home.Write("q7/x 7");
        std::filesystem::remove(programs / "quorvan.exe");
    }

private:
    // FPath is initialised from FScripts, so the two must stay in this order.
    const std::filesystem::path FScripts = scratch.MakeDirectory("77");
    const ScopedVariable FPath{"PATH", FScripts};
};

class Monkey : public ProgramRun {
public:
    // The generator belongs to LetLoose, so a monkey that follows another goes on with the
    // sequence and does not repeat it.
    explicit Monkey(std::mt19937& random) : FRandom(random)
    {
        onDialog = [this](TDialog& dialog) { return Answer(dialog); };
    }

    void Step()
    {
        const Habit& habit = AnyHabit();
        // Noted before the act, so that the list printed with a failure ends with the habit that
        // led to it.
        FDone += std::string(habit.name) + ' ';
        // Up to three message boxes in one step get the same answer.
        answers.assign(3, Below(2) ? mrYes : mrNo);
        (this->*habit.act)();
        Settle();
        ASSERT_TRUE(IsConsistent(editor)) << FDone;
        CheckOutput();
    }

    void ProveAlive()
    {
        // The steps may have left the editor busy or its output slowed, which would delay the
        // answer below.
        editor.SetBusy(false);
        editor.SetOutputSpeed(kFastestOutput);
        // The line break keeps the command's own echo, "echo alive", from counting as the answer.
        // "echo." puts out an empty line first, so that "alive" begins a line whatever stood
        // unended before it.
        const auto answered = [this] { return Text().find("\nalive") != std::string::npos; };
        // Asked again every 300 ms, because a script that is still reading may take the line as
        // its input.
        for (auto waited = 0ms; waited < kPatience && !answered(); waited += kRetry) {
            editor.PutCommandToPipe("echo.&echo alive");
            std::ignore = RunUntil(answered, kRetry);
        }
        EXPECT_TRUE(answered()) << FDone << '\n' << Tail();
    }

private:
    struct Habit {
        const char* name;
        // Relative to the others: the weights add up to 104, so "key" with 16 comes about once in
        // six or seven steps.
        int weight;
        void (Monkey::*act)();
    };

    static constexpr auto kRetry = 300ms;

    const Habit& AnyHabit()
    {
        // Static, since the caller is handed a reference to an entry.
        static constexpr Habit kHabits[] = {
            {"type", 12, &Monkey::TypeWord},      {"key", 16, &Monkey::PressKey},
            {"chord", 16, &Monkey::PressChord},   {"command", 8, &Monkey::RunScript},
            {"wait", 10, &Monkey::Wait},          {"click", 5, &Monkey::ClickText},
            {"drag", 5, &Monkey::DragText},       {"wheel", 1, &Monkey::TurnWheel},
            {"panel", 4, &Monkey::ClickTopPanel}, {"menu", 5, &Monkey::ChooseMenuItem},
            {"paste", 3, &Monkey::Paste},         {"drop", 2, &Monkey::Drop},
            {"resize", 3, &Monkey::ResizeWindow}, {"font", 1, &Monkey::ChangeFont},
            {"window", 2, &Monkey::OpenOrClose},  {"focus", 8, &Monkey::FocusWindow},
            {"tree", 2, &Monkey::UseTree},        {"notebook", 1, &Monkey::UseNotebook},
        };
        std::vector<int> weights;
        for (const Habit& habit : kHabits)
            weights.push_back(habit.weight);
        return kHabits[std::discrete_distribution(weights.begin(), weights.end())(FRandom)];
    }

    // Gives 0 to limit - 1. A limit of 0 counts as 1, so a control without any width yields 0 and
    // not a division by zero.
    int Below(std::size_t limit) { return static_cast<int>(FRandom() % std::max<std::size_t>(limit, 1)); }
    // Returns a copy, which lets callers pass a temporary array.
    auto AnyOf(const auto& items) { return items[Below(std::size(items))]; }
    tQuorvanEditor& AnyWindow() { return *AnyOf(editor.Windows()); }
    TPoint AnyPoint(const TControl& control) { return {Below(control.Width()), Below(control.Height())}; }
    // The three zeros make half of the picks come without a key held.
    TShiftState AnyShift() { return AnyOf(std::array<TShiftState, 6>{0, 0, 0, ssShift, ssCtrl, ssAlt}); }

    // Most of a window is empty, so half the points lie near the cursor.
    TPoint PointInText(const tQuorvanEditor& window)
    {
        if (Below(2))
            return AnyPoint(window);
        // Picks the cursor's row or one of the two above it, but none before row 1, and a column
        // from 1 to 16. The pixel added below moves the point off the cell's corner.
        const TPoint corner = window.CellToPixel({std::max(window.CursorRow() - Below(3), 1), 1 + Below(16)});
        return {corner.x + 1, corner.y + 1};
    }

    void TypeWord()
    {
        // One time in ten it types 40 characters, enough to make a long input line, otherwise one
        // to three.
        for (int count = Below(10) == 0 ? 40 : 1 + Below(3); count > 0; --count)
            Type(std::string(1, AnyOf(kAlphabet)));
    }

    void PressKey()
    {
        constexpr TKeyCode kKeys[] = {vkBackspace, vkBackspace, vkTab,      vkTab, vkReturn, vkReturn,
                                      vkEsc,       vkLeft,      vkRight,    vkUp,  vkDown,   vkHome,
                                      vkEnd,       vkPageUp,    vkPageDown, vkIns, vkDel};
        constexpr TKeyCode kHeld[] = {0, 0, 0, kcShift, kcCtrl, kcCtrl | kcShift, kcAlt};
        // One time in ten a function key, F1 to F12, takes the place of a key from the list.
        Press((Below(10) == 0 ? vkF1 + Below(12) : AnyOf(kKeys)) | AnyOf(kHeld), Below(8) == 0 ? 3 : 1);
    }

    void PressChord()
    {
        constexpr std::string_view kPrefixes = "kkqqou";
        constexpr std::string_view kKeys = "abcdefghijklmnopqrstuvwxyz12";
        // Half the chords get a prefix first; the others are a single key with Ctrl.
        if (Below(2))
            Press(Ctrl(AnyOf(kPrefixes)));
        Press(Ctrl(AnyOf(kKeys)));
    }

    void RunScript()
    {
        FocusWindow();
        // Clears away what earlier steps may have typed or opened, so that the script's name
        // stands alone on the line. Ctrl+C is sent at the prompt only, as elsewhere it would end
        // the running command.
        Keys(editor.GetPromptState() ? "<Esc><Esc><C-c>" : "<Esc>");
        // Half the time "q", and otherwise any of the five scripts, "q" among them, so it makes up
        // 6 in 10.
        Enter(Below(2) ? "q " : std::string(AnyOf(kScripts).first) + ' ');
    }

    void Wait()
    {
        // The condition is never met, so the program runs for the whole time; the result says
        // nothing and is dropped.
        std::ignore = RunUntil([] { return false; }, Below(10) == 0 ? 200ms : 20ms);
    }

    void ClickText()
    {
        tQuorvanEditor& window = AnyWindow();
        const TPoint point = PointInText(window);
        for (int count = Below(3); count > 0; --count)
            DoubleClick(window, point, AnyShift());
        Click(window, point, mbButton1, AnyShift());
    }

    void DragText()
    {
        tQuorvanEditor& window = AnyWindow();
        tQuorvanEditor& target = AnyWindow();
        // Must be set before the button goes up, and is reset at the end so that it holds for this
        // drag alone.
        dropTarget = {&target, PointInText(target), AnyShift()};
        const TMouseButton button = Below(3) == 0 ? mbButton2 : mbButton1;
        const TPoint end = PointInText(window);
        MouseDown(window, PointInText(window), button, AnyShift());
        MouseMove(window, PointInText(window));
        Wait();
        MouseMove(window, end);
        MouseUp(window, end, button);
        dropTarget = {};
    }

    void TurnWheel() { Wheel(AnyWindow(), Below(2) ? 120 : -360); }

    void ClickTopPanel()
    {
        const auto item = static_cast<TPanelItem>(Below(kPanelItemCount));
        TControl& control = AnyWindow().TopPanel().Control(item);
        // This button empties the transcript, so the next CheckOutput has to accept text that does
        // not continue the old.
        FMayClear = item == piDelete;
        Click(control, AnyPoint(control));
        if (item == piSearchMark)
            control.FOCUS();
    }

    void ChooseMenuItem()
    {
        tQuorvanEditor& window = AnyWindow();
        // Reset first, so that a click that brings no menu is not followed by a choice from the
        // one before.
        popup = nullptr;
        MouseDown(window, {1, 1}, mbButton2);
        MouseUp(window, {1, 1}, mbButton2);
        TMenuItem* item = popup;
        // Goes down through the submenus until it reaches an item without children.
        while (item && !item->Items().empty())
            item = AnyOf(item->Items());
        if (item)
            item->Click();
    }

    void Paste()
    {
        // One time in three the clipboard stays as it is, so text copied by an earlier step gets
        // pasted too.
        if (Below(3) > 0)
            Clipboard.SetText(AnyOf(kClipboardTexts));
        Press(Shift(vkIns));
    }

    void Drop()
    {
        tQuorvanEditor& window = AnyWindow();
        DropFile(window, PointInText(window), AnyOf(kFiles), AnyShift());
    }

    void ResizeWindow()
    {
        TForm& frame = FrameOf(AnyWindow());
        // The window is put back to normal before it gets its new size, which may be as small as
        // one pixel.
        if (Below(6) == 0) {
            frame.SetWindowState(AnyOf(std::array{wsNormal, wsMaximized, wsMinimized}));
            Settle();
            frame.SetWindowState(wsNormal);
        }
        frame.SetWidth(1 + Below(900));
        frame.SetHeight(1 + Below(500));
    }

    void ChangeFont() { Below(2) ? AnyWindow().SelectNextFont() : AnyWindow().SelectPreviousFont(); }

    void OpenOrClose()
    {
        tQuorvanEditor& window = AnyWindow();
        // Views that do not own the document are closed, and the one that does opens another until
        // there are three. This habit thus never closes the owner.
        if (!window.OwnsDocument())
            window.Close();
        else if (editor.Windows().size() < kMostWindows)
            window.OpenNewView();
    }

    void FocusWindow()
    {
        AnyWindow().FOCUS();
        Settle();
    }

    void UseTree()
    {
        AnyWindow().FillNavigationTree(Below(3), Below(2));
        Wait();
        for (int count = Below(5); count > 0; --count)
            Press(AnyOf(std::array{vkUp, vkUp, vkLeft, vkDown}));
        AnyOf(std::array{Form32->Button1, Form32->Button2, Form32->Button4})->Click();
        Settle();
        Press(vkReturn);
    }

    void UseNotebook()
    {
        AnyWindow().ShowSettingsNotebook();
        // merge adds only the keys that are not there yet, so values chosen on an earlier visit
        // are kept and changed further.
        FSettings.merge(Form31->ReadSettingsFromNotebook());
        for (auto& [key, value] : FSettings) {
            // About a third of the numbers get a new value from 0 to 2, or to 4 for
            // StdinScrollType; settings that are not numbers are skipped.
            if (int* number = std::get_if<int>(&value); number && Below(3) == 0)
                *number = Below(key == "StdinScrollType" ? 5 : 3);
        }
        for (char& option : std::get<std::string>(FSettings["FeelingArray"]))
            option = Below(2) ? 'X' : 'O';
        FSettings.at("CloseWhenExitCmdInsteadOfRestart") = 0; // or a window could go in the middle of a click
        Form31->WriteSettingsToNotebook(FSettings);
        Form31->FindControl<TButton>(Below(4) ? "Button2" : "Button1")->Click();
    }

    static TForm& FrameOf(tQuorvanEditor& window) { return static_cast<TForm&>(*window.Owner()); }

    // Output goes on arriving behind a dialog.
    TModalResult Answer(TDialog& dialog)
    {
        Wait();
        if (auto* file = dynamic_cast<TFileDialog*>(&dialog))
            file->fileName = Below(2) ? "H:\\x7" : "H:\\x77";
        // The mask keeps just the bits that a colour can have.
        if (auto* colors = dynamic_cast<TColorDialog*>(&dialog))
            colors->color = FRandom() & clWhite;
        if (auto* find = dynamic_cast<TFindDialog*>(&dialog)) {
            find->findText = AnyOf(kSearchTexts);
            find->direction = TFindDirection(Below(2));
            find->origin = TFindOrigin(Below(2));
            find->scope = TFindScope(Below(2));
        }
        auto* replace = dynamic_cast<TReplaceDialog*>(&dialog);
        if (!replace)
            return Below(4) ? mrOk : mrCancel;
        replace->replaceText = AnyOf(kSearchTexts);
        replace->confirm = Below(2);
        return Below(2) ? mrAll : mrOk;
    }

    // The output only grows, except where a program overwrites its last line.
    void CheckOutput()
    {
        // The end of the output is kept both as a line number and as a line, and the two must
        // agree after each step.
        ASSERT_EQ(editor.GetLine(editor.OutputEnd().LineNo), editor.OutputEndLine()) << FDone;
        const std::string text = Text();
        const std::size_t lastLine = FOutput.rfind('\n') + 1;
        // A progress mark before the next line break means that the last known line may have been
        // overwritten, so it is dropped from what must still be there. Without a line break find
        // gives npos, and any mark after lastLine counts.
        if (text.find(kProgressMark, lastLine) < text.find('\n', lastLine))
            FOutput.resize(lastLine);
        // The exchange takes the permission back even when the text is unchanged, so it covers one
        // step.
        if (!std::exchange(FMayClear, false) && !text.starts_with(FOutput)) {
            const std::size_t from =
                FOutput.rfind('\n', std::ranges::mismatch(FOutput, text).in1 - FOutput.begin() - 1) + 1;
            FAIL() << FDone << "\nwas: " << FOutput.substr(from, 700) << "\nis:  " << text.substr(from, 700);
        }
        // What the user has typed after the output may change freely and is cut off before the
        // text is kept. If the last paragraph is "[H:\]q7" and the output covers its first 5
        // characters, the input is 2 long.
        const std::size_t inputLength = ParagraphText(editor, editor.OutputEndLine()).size() -
                                        std::min(editor.OutputEnd().Col, editor.OutputEndLine()->Length());
        FOutput = text.substr(0, text.size() - inputLength);
    }

    std::mt19937& FRandom;
    TSettingValues FSettings;
    std::string FDone;
    std::string FOutput;
    bool FMayClear = false;
};

// A monkey that closes the program starts it again.
void LetLoose(TKeystrokeMap map, int seed)
{
    const MonkeyPlace place(map);
    // The key map is part of the seed, so one seed number makes a different user for each map.
    std::seed_seq seeds{seed, static_cast<int>(map)};
    std::mt19937 random(seeds);
    // The count of steps is shared by the monkeys: a new one takes over the steps that are left
    // when the program was closed.
    for (int step = 0; step < kSteps;) {
        Monkey monkey(random);
        // An ASSERT inside Step leaves only Step; this macro ends the whole run, as later steps
        // would fail for the same reason.
        for (; step < kSteps && !Application->Terminated(); ++step)
            ASSERT_NO_FATAL_FAILURE(monkey.Step());
        // A program that was closed by the last step has no shell left to answer.
        if (!Application->Terminated())
            monkey.ProveAlive();
    }
}

class AnyUser : public testing::TestWithParam<TKeystrokeMap> {};

TEST_P(AnyUser, LeavesTheOutputAloneAndTheShellWorking)
{
    // The flag is 0 unless it is set, so plain runs draw the same random numbers each time.
    LetLoose(GetParam(), GTEST_FLAG_GET(random_seed));
}

INSTANTIATE_TEST_SUITE_P(KeyMaps, AnyUser, testing::Values(kmWordstar, kmCua, kmMixed));

// Users who once found a fault, with the key map and the seed that make them.
struct FormerUser {
    TKeystrokeMap map;
    int seed;
};

class FormerFinder : public testing::TestWithParam<FormerUser> {};

TEST_P(FormerFinder, FindsItNoMore)
{
    LetLoose(GetParam().map, GetParam().seed);
}

// 286 and 364 pressed Ctrl+S in the console window that a program had brought to the front. 154 saw output change
// that had been shown. 2139 showed a panel that re-wrapped the text under the window's top line.
INSTANTIATE_TEST_SUITE_P(Seeds, FormerFinder,
                         testing::Values(FormerUser{kmWordstar, 286}, FormerUser{kmWordstar, 364},
                                         FormerUser{kmMixed, 154}, FormerUser{kmMixed, 2139}),
                         [](const testing::TestParamInfo<FormerUser>& user) {
                             // Names the case after its map and seed, using letters and digits
                             // alone because gtest allows no punctuation there but the underscore.
                             return "KeyMap" + std::to_string(user.param.map) + "Seed" +
                                    std::to_string(user.param.seed);
                         });

} // namespace
} // namespace quorvan::test
