// Typing characters, and handing other keys to a key map.
#include "editor/Editors.h"

#include "editor/text/code_pages.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

struct TTone {
    int frequency;
    int milliseconds;
};

constexpr TTone kLineFullTone{1000, 10};
constexpr TTone kNoKeyMapTone{100, 100};

TKeyCode WithoutShiftOnCtrlLetter(TKeyCode key)
{
    const bool isCapital = key >= Shift(Ctrl('A')) && key <= Shift(Ctrl('Z'));
    return isCapital ? Ctrl(sys::LowerCase(static_cast<char>(key & kcKeyMask))) : key;
}

} // namespace

void TEditor::BeepLineFull()
{
    Beep(kLineFullTone.frequency, kLineFullTone.milliseconds);
}

void TEditor::ClearFoundText()
{
    if (std::exchange(FFoundText, {}).Begin.Line)
        RepaintAllViews();
}

void TEditor::RecordMacroKey(std::uint32_t entry, int repeatCount)
{
    if (auto& keys = Doc().FMacroKeys; keys && FMacroRecording && !FMacroPlaying)
        keys->insert(keys->end(), repeatCount, entry);
}

void TEditor::CharEvent(char& character, int repeatCount)
{
    const auto typed = std::max<unsigned char>(std::exchange(character, '\0'), ' ');
    if (WindowState() == wsMinimized)
        return;
    FRepeatStep = 1;
    ClearFoundText();
    const char shown = GetAnsiDisplay() ? Cp850ToAnsi(typed) : static_cast<char>(typed);
    if (FPrefixKey != 0) {
        TKeyCode secondKey = Ctrl(sys::LowerCase(shown));
        ScanEvent(secondKey, repeatCount);
        return;
    }
    // As it was typed, because playing it comes through here again.
    RecordMacroKey(typed, repeatCount);
    if (FLastSearch == TLastSearch::Incremental) {
        FIncSearchText.Append(sys::FullText(std::string(1, shown)));
        IncrementalSearch();
    } else if (!IsReadOnly()) {
        TypeCharacter(shown);
    }
}

bool TEditor::StandInEvent(std::string_view shown, std::string_view real)
{
    // A text shown in Windows-1252 holds no stand-ins, so there the look-alike is searched for.
    const bool searches = FLastSearch == TLastSearch::Incremental && FPrefixKey == 0 && !GetAnsiDisplay();
    if (searches && !shown.empty() && WindowState() != wsMinimized) {
        SearchTypedStandIn(shown, real);
        return true;
    }
    const int typedBefore = FTypedCharacters;
    bool used = false;
    for (char character : shown) {
        CharEvent(character, 1);
        used = used || character == 0;
    }
    if (!shown.empty() && FTypedCharacters - typedBefore == static_cast<int>(shown.size()))
        KeepTypedStandIn(shown, real);
    return used;
}

// The characters stand right in front of the cursor, also when typing has wrapped them into the next line.
void TEditor::KeepTypedStandIn(std::string_view shown, std::string_view real)
{
    const int start = FCursorCol - static_cast<int>(shown.size());
    if (start < 1 || FCursorLine->Text().substr(start - 1, shown.size()) != shown)
        return;
    sys::FullText text = FCursorLine->FullText();
    const auto length = static_cast<std::uint32_t>(shown.size());
    text.Replace(start - 1, shown.size(), sys::FullText(std::string(shown), {{0, length, std::string(real)}}));
    AssignLineText(FCursorLine, text);
}

void TEditor::TypeCharacter(char character)
{
    CountEditForAutoSave();
    DeleteReplacedBlock();
    const std::string_view text(&character, 1);
    if (!FInsertMode) {
        ContinueLineUndo(uaOverwriteChar);
        OverwriteText(text, FCursorCol);
        ++FTypedCharacters;
    } else if (InsertionFits(1, FCursorCol)) {
        ContinueLineUndo(uaInsertChar);
        InsertText(text, FCursorCol);
        ShiftBlockColumns({FCursorLine, FCursorCol}, 1);
        ++FTypedCharacters;
    } else {
        BeepLineFull();
    }
    if (SetCursorCol(FCursorCol + 1))
        LineModified(FCursorLine);
    RepaintCurrentLine();
}

void TEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    if (WindowState() == wsMinimized) {
        if (IsEnterKey(keyCode))
            SetWindowState(wsNormal);
        keyCode = 0;
        return;
    }
    ClearFoundText();
    RecordMacroKey(keyCode + MacroKeyOffset, repeatCount);
    FRepeatStep = repeatCount;
    const bool handled =
        (FLastSearch == TLastSearch::Incremental && IncrementalSearchKey(keyCode)) || DispatchKey(keyCode);
    // The repeats belong to this key, not to what the mouse or the output does next.
    FRepeatStep = 1;
    if (handled)
        keyCode = 0;
    else
        tEditorControl::ScanEvent(keyCode, repeatCount);
}

// False when the key has ended the search and is still to be handled.
bool TEditor::IncrementalSearchKey(TKeyCode keyCode)
{
    if (keyCode == Shift(vkShift) || keyCode == vkAltGr)
        return true;
    if (keyCode != vkBackspace) {
        FLastSearch = TLastSearch::None;
        SetIncrementalSearchCaption({});
        FIncSearchText = {};
        return false;
    }
    EraseLastSearchCharacter();
    if (!FIncSearchStack.empty()) {
        SetCursorPos(FIncSearchStack.back());
        FIncSearchStack.pop_back();
        IncrementalSearch();
        // Searching again has pushed a position for a character that has one already.
        if (!FIncSearchStack.empty())
            FIncSearchStack.pop_back();
    }
    RepaintAllViews();
    return true;
}

bool TEditor::DispatchKey(TKeyCode& keyCode)
{
    if (FCtrlShiftAsCtrl)
        keyCode = WithoutShiftOnCtrlLetter(keyCode);
    switch (GetKeystrokeMap()) {
    case kmWordstar: return WordstarScanEvent(FPrefixKey, keyCode);
    case kmCua: return CuaScanEvent(FPrefixKey, keyCode);
    case kmMixed: return MixedScanEvent(FPrefixKey, keyCode);
    }
    Beep(kNoKeyMapTone.frequency, kNoKeyMapTone.milliseconds);
    return false;
}

} // namespace quorvan
