// Every key of every map, in any order.
#include "tests/editor/editor_fixture.h"
#include "tests/editor/prompt_editor.h"
#include "tests/support/scratch.h"

#include <random>

namespace quorvan::test {
namespace {

constexpr int kRuns = 200;
constexpr int kKeysPerRun = 125; // copies of the whole text double it, so runs are short

// A key, or a prefix and its second key.
using Chord = std::vector<TKeyCode>;

std::vector<Chord> AllChords()
{
    std::vector<Chord> chords;
    for (TKeyCode key = vkBackspace; key <= vkEnter; ++key) {
        for (TKeyCode modifiers = 0; modifiers <= (kcCtrl | kcShift | kcAlt); modifiers += kcCtrl)
            chords.push_back({key | modifiers});
    }
    for (const char ch : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789/\\")) {
        chords.push_back({Ctrl(ch)});
        chords.push_back({Shift(Ctrl(sys::UpperCase(ch)))});
        for (const char prefix : std::string_view("kqou"))
            chords.push_back({Ctrl(prefix), Ctrl(ch)});
    }
    chords.push_back({Ctrl(vkF7)});
    chords.push_back({Ctrl(vkF8)});
    return chords;
}

class RandomUser {
public:
    RandomUser(Seam& seam, TEditor& editor, unsigned seed) : FEditor(editor), FRandom(seed)
    {
        seam.onDialog = [this](TDialog& dialog) { return Answer(dialog); };
    }

    void ChooseSettings(TKeystrokeMap map)
    {
        FEditor.SetKeystrokeMap(map);
        FEditor.SetEditOptions(FRandom() & ~eoBackup);
        FEditor.SetBlockMode(Below(4) == 0 ? bmColumn : bmStream);
    }

    std::string Text()
    {
        return "  one two\n\n" + std::string(kMaxLineLength - Below(3), 'x') + "\n   a, b a\n" +
               NumberedLines(Below(9));
    }

    // Most chords are bound to nothing, so typing, marking and jumps have a share of their own.
    void Act()
    {
        const int kind = Below(10);
        if (kind == 0) {
            char character = "a  ,"[Below(4)];
            FEditor.CharEvent(character, 1);
        } else if (kind == 1) {
            FEditor.GotoPosition(AnyPosition());
        } else if (kind == 2) {
            FEditor.SetBlockBeginAt(AnyPosition());
            FEditor.SetBlockEndAt(AnyPosition());
        } else {
            for (TKeyCode key : FChords[Below(FChords.size())])
                FEditor.ScanEvent(key, Below(8) == 0 ? 3 : 1);
        }
    }

private:
    int Below(std::size_t limit) { return static_cast<int>(FRandom() % limit); }

    TLinePos AnyPosition()
    {
        return {1 + Below(FEditor.GetLineCount()), Below(6) == 0 ? kMaxLineLength - Below(3) : 1 + Below(10)};
    }

    TModalResult Answer(TDialog& dialog)
    {
        const char* const kTexts[] = {"", "a", "aa", " ", "o"};
        if (auto* file = dynamic_cast<TFileDialog*>(&dialog)) {
            file->fileName = "H:\\" + std::to_string(Below(20));
            return mrOk;
        }
        auto& find = dynamic_cast<TFindDialog&>(dialog);
        find.findText = kTexts[Below(std::size(kTexts))];
        find.direction = TFindDirection(Below(2));
        find.origin = TFindOrigin(Below(2));
        find.scope = TFindScope(Below(2));
        find.options = Below(4);
        auto* replace = dynamic_cast<TReplaceDialog*>(&dialog);
        if (replace)
            replace->replaceText = kTexts[Below(std::size(kTexts))];
        return replace && Below(2) ? mrAll : mrOk;
    }

    TEditor& FEditor;
    std::mt19937 FRandom;
    const std::vector<Chord> FChords = AllChords();
};

class RandomKeys : public testing::TestWithParam<TKeystrokeMap> {
protected:
    ScratchUser home;
    EditorWindow<TPromptEditor> window;
    TPromptEditor& editor = window.editor;
    RandomUser user{window, editor, 20u + GetParam()};
};

TEST_P(RandomKeys, KeepTheDocumentSoundAndCanAllBeUndone)
{
    window.SetSize(20, 5);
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
