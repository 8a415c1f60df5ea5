// Somebody who presses every key of every map, in any order, and answers the dialogs that open.
#pragma once

#include "tests/editor/editor_fixture.h"

#include <random>

namespace quorvan::test {

// A key, or a prefix and its second key.
using Chord = std::vector<TKeyCode>;

// Lists the chords to draw from. Many of them may be bound to nothing, which is harmless: pressing
// them has to leave the editor sound too.
inline std::vector<Chord> AllChords()
{
    std::vector<Chord> chords;
    for (TKeyCode key = vkBackspace; key <= vkEnter; ++key) {
        // Counts through the eight combinations like a binary number, which works as long as the
        // three modifiers are adjacent bits with kcCtrl the lowest.
        for (TKeyCode modifiers = 0; modifiers <= (kcCtrl | kcShift | kcAlt); modifiers += kcCtrl)
            chords.push_back({key | modifiers});
    }
    // Each of the 38 characters gives seven chords: with Ctrl, with Ctrl and Shift, and behind
    // each of the five prefixes.
    for (const char ch : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789/\\")) {
        chords.push_back({Ctrl(ch)});
        chords.push_back({Shift(Ctrl(sys::UpperCase(ch)))});
        for (const char prefix : std::string_view("kqoup"))
            chords.push_back({Ctrl(prefix), Ctrl(ch)});
    }
    for (const TKeyCode key : {Ctrl(vkF7), Ctrl(vkF8), kcCtrl | kcShift | 'w', kcCtrl | kcShift | 'z'})
        chords.push_back({key});
    return chords;
}

class RandomUser {
public:
    RandomUser(Seam& seam, TEditor& editor, unsigned seed) : FEditor(editor), FRandom(seed)
    {
        // The handler keeps a pointer to this object, so it must stay in place and live as long as
        // dialogs can open.
        seam.onDialog = [this](TDialog& dialog) { return Answer(dialog); };
    }

    void ChooseSettings(TKeystrokeMap map)
    {
        FEditor.SetKeystrokeMap(map);
        // Any mix of option bits, except that eoBackup is always off.
        FEditor.SetEditOptions(FRandom() & ~eoBackup);
        FEditor.SetBlockMode(Below(4) == 0 ? bmColumn : bmStream);
    }

    std::string Text()
    {
        // The line of x is at most two characters short of the limit, so a little typing or
        // joining already runs into it.
        return "  one two\n\n" + std::string(kMaxLineLength - Below(3), 'x') + "\n   a, b a\n" +
               NumberedLines(Below(9));
    }

    // Most chords are bound to nothing, so typing, marking and jumps have a share of their own.
    void Act() { Act(FEditor); }
    void Act(TEditor& view)
    {
        // Typing, jumping and marking get a tenth each, chords the remaining seven tenths.
        const int kind = Below(10);
        if (kind == 0) {
            char character = "a  ,"[Below(4)];
            view.CharEvent(character, 1);
        } else if (kind == 1) {
            view.GotoPosition(AnyPosition());
        } else if (kind == 2) {
            // The two places are drawn independently, so the end may lie before the beginning.
            view.SetBlockBeginAt(AnyPosition());
            view.SetBlockEndAt(AnyPosition());
        } else {
            Press(view, FChords[Below(FChords.size())]);
        }
    }

    void Press(TEditor& view, const Chord& chord)
    {
        // Drawn anew for each key, so a prefix and its second key can differ.
        for (TKeyCode key : chord)
            view.ScanEvent(key, Below(8) == 0 ? 3 : 1);
    }

    // The limit must not be 0, as the remainder would be undefined.
    int Below(std::size_t limit) { return static_cast<int>(FRandom() % limit); }

private:
    TLinePos AnyPosition()
    {
        // One column in six lies at the very limit of a line, mostly far behind its text. Braces
        // evaluate from left to right, so a seed gives the same places each time.
        return {1 + Below(FEditor.GetLineCount()), Below(6) == 0 ? kMaxLineLength - Below(3) : 1 + Below(10)};
    }

    TModalResult Answer(TDialog& dialog)
    {
        const char* const kTexts[] = {"", "a", "aa", " ", "o"};
        if (auto* file = dynamic_cast<TFileDialog*>(&dialog)) {
            file->fileName = "H:\\" + std::to_string(Below(20));
            return mrOk;
        }
        // Any dialog other than a file or find dialog makes this cast throw, so an unexpected one
        // does not go unnoticed.
        auto& find = dynamic_cast<TFindDialog&>(dialog);
        find.findText = kTexts[Below(std::size(kTexts))];
        find.direction = TFindDirection(Below(2));
        find.origin = TFindOrigin(Below(2));
        find.scope = TFindScope(Below(2));
        // 0 to 3, every combination of the two lowest option bits.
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

} // namespace quorvan::test
