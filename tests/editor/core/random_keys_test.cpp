// Every key of every map, in any order.
#include "tests/editor/prompt_editor.h"
#include "tests/editor/random_user.h"
#include "tests/support/scratch.h"

namespace quorvan::test {
namespace {

constexpr int kRuns = 200;
constexpr int kKeysPerRun = 125; // copies of the whole text double it, so runs are short

class RandomKeys : public testing::TestWithParam<TKeystrokeMap> {
protected:
    ScratchUser home;
    EditorWindow<TPromptEditor> window;
    TPromptEditor& editor = window.editor;
    // The key map's number goes into the last argument, so the three instances don't share one
    // value.
    RandomUser user{window, editor, 20u + GetParam()};
};

TEST_P(RandomKeys, KeepTheDocumentSoundAndCanAllBeUndone)
{
    window.SetSize(20, 5);
    // Undo has to lead back to the loaded text, so no record may be dropped, and -1 sets no limit.
    editor.SetUndoLimit(-1);
    for (int run = 0; run < kRuns; ++run) {
        user.ChooseSettings(GetParam());
        window.Load(user.Text());
        const std::string text = window.Text();
        for (int key = 0; key < kKeysPerRun; ++key) {
            user.Act();
            ASSERT_TRUE(IsConsistent(editor)) << "run " << run << ", key " << key;
        }
        window.Settle();
        // The number of records isn't the number of keys, since a run of typed characters is
        // undone at once, so the loop goes by the list.
        while (!editor.GetUndoList().empty())
            editor.Undo();
        ASSERT_EQ(window.Text(), text) << "run " << run;
    }
}

TEST_P(RandomKeys, NeverChangeProtectedText)
{
    const std::string transcript = "  Old output\n  prompt";
    for (int run = 0; run < kRuns; ++run) {
        user.ChooseSettings(GetParam());
        window.Load(transcript + "|a" + user.Text());
        editor.inputStart = editor.CursorPos();
        for (int key = 0; key < kKeysPerRun; ++key) {
            user.Act();
            ASSERT_EQ(window.Text().substr(0, transcript.size()), transcript) << "run " << run << ", key " << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeyMaps, RandomKeys, testing::Values(kmWordstar, kmCua, kmMixed));

} // namespace
} // namespace quorvan::test
