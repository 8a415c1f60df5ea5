// Every key of every map in the editor that the program builds on: wrapped, in two windows, which are resized.
#include "tests/editor/general_fixture.h"
#include "tests/editor/random_user.h"

namespace quorvan::test {
namespace {

// Together 7500 actions for each test and key map.
constexpr int kRuns = 60;
constexpr int kKeysPerRun = 125;

// Each needs a block, a deletion or a column before it, so its share among all chords would hardly reach it.
const Chord kOwnKeys[] = {
    {Ctrl('u')},
    {Ctrl('y')},
    {Ctrl('t')},
    {Ctrl('q'), Ctrl('t')},
    {Ctrl('q'), Ctrl('y')},
    {Ctrl('q'), Ctrl('v')},
    {Ctrl('k'), Ctrl('m')},
    {Ctrl('k'), Ctrl('n')},
    {Ctrl('k'), Ctrl('v')},
    {Ctrl('k'), Ctrl('c')},
    {Ctrl('o'), Ctrl('w')},
    {vkBackspace},
    {vkDel},
    {vkReturn},
    {Ctrl(Alt(vkLeft))},
    {Ctrl(Alt(vkDown))},
    {Shift(Alt(vkRight))},
    {Shift(Alt(vkUp))},
    {Alt(vkHome)},
    {Alt(vkEnd)},
    {Alt(vkPageDown)},
    {Ctrl(vkIns)},
    {Shift(vkIns)},
};

// An editor that outlives every key: closing does nothing and the question about saving is
// answered without a dialog. The protected start and the oldest text are kept in the owner that
// all views share, so it makes no difference which view is acting.
class StayingEditor : public TGeneralLanguageEditor {
public:
    bool IsReadOnly() const override { return IsReadOnlyAt(CursorPos()); }
    bool IsReadOnlyAt(TLinePos pos) const override { return pos < First().inputStart; }
    void Close() override {}
    bool AskSaveChanges() override { return true; }

    void WrapAll() override
    {
        // Wrapping may move line breaks on the screen but must not alter the text. The text of the
        // latest wrap becomes the state that undoing everything has to reach.
        const auto text = GetAllTextBuffer();
        TGeneralLanguageEditor::WrapAll();
        EXPECT_EQ(GetAllTextBuffer(), text);
        First().oldestText = text;
    }

    TLinePos inputStart;
    std::optional<sys::FullText> oldestText; // where the undo history begins

private:
    // The cast holds only while the owner is itself a StayingEditor, as it is in this fixture.
    StayingEditor& First() const { return static_cast<StayingEditor&>(GeneralOwner()); }
};

class GeneralRandomKeys : public testing::TestWithParam<TKeystrokeMap> {
protected:
    void BeginRun(const std::string& start)
    {
        // Cleared before loading, so the protection of the previous run does not cover the new
        // text.
        editor.inputStart = {};
        editor.FOCUS();
        for (bool& option : editor.Feeling())
            option = user.Below(2) == 0;
        editor.ApplyFeeling();
        user.ChooseSettings(GetParam());
        editor.SetWrapAtWindow(user.Below(4) > 0);
        // The last line has 89 characters, more than the 79 columns of the widest window that Act
        // sets, so wrapping at the window has something to do.
        window.Load(start + user.Text() + "\n1,000.5\n.pa\n" +
                    sys::ReplaceAll("x x x x x", "x", "some words, more."));
        editor.WrapAll();
    }

    void Act()
    {
        TEditor& view = *editor.Views()[user.Below(editor.Views().size())];
        view.FOCUS();
        // Replaces what an earlier action left unused, so answers do not pile up.
        window.answers = {user.Below(2) == 0 ? mrYes : mrNo};
        // One action in a hundred resizes the window, 39 press one of the keys above and 60 are
        // left to the random user.
        const int kind = user.Below(100);
        if (kind == 0)
            window.SetSize(20 + user.Below(60), 1 + user.Below(8));
        else if (kind < 40)
            user.Press(view, kOwnKeys[user.Below(std::size(kOwnKeys))]);
        else
            user.Act(view);
    }

    ScratchUser home;
    GeneralWindow<StayingEditor> window;
    StayingEditor& editor = window.editor;
    // Declared last because it takes references to the window and the editor. The fixed seed,
    // different for each map, makes a failing run repeatable.
    RandomUser user{window, editor, 30u + GetParam()};
};

TEST_P(GeneralRandomKeys, KeepTheDocumentSoundAndCanAllBeUndone)
{
    window.SetSize(50, 5);
    for (int run = 0; run < kRuns; ++run) {
        // A key of the previous run may have closed the second view.
        if (editor.Views().size() == 1)
            window.AddView();
        editor.SetUndoLimit(-1);
        BeginRun("");
        for (int key = 0; key < kKeysPerRun; ++key) {
            Act();
            ASSERT_TRUE(IsConsistent(editor)) << "run " << run << ", key " << key;
        }
        // Ends only because each undo shortens the list; the limit of -1 set above keeps early
        // entries from being dropped.
        while (!editor.GetUndoList().empty())
            editor.Undo();
        ASSERT_EQ(editor.GetAllTextBuffer(), editor.oldestText) << "run " << run;
    }
}

TEST_P(GeneralRandomKeys, NeverChangeProtectedText)
{
    const std::string transcript = "  Old output\n  prompt ";
    window.SetSize(50, 5);
    for (int run = 0; run < kRuns; ++run) {
        BeginRun(transcript + "|a");
        // Must follow BeginRun, which clears it and leaves the cursor at the bar, right behind the
        // prompt.
        editor.inputStart = editor.CursorPos();
        for (int key = 0; key < kKeysPerRun; ++key) {
            Act();
            ASSERT_EQ(window.Text().substr(0, transcript.size()), transcript) << "run " << run << ", key " << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeyMaps, GeneralRandomKeys, testing::Values(kmWordstar, kmCua, kmMixed));

} // namespace
} // namespace quorvan::test
