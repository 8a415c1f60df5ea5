// The three key maps. Each is a list of tables, most of which it shares with another.
#include "editor/Editors.h"

#include <functional>
#include <span>
#include <variant>

namespace quorvan {
namespace {

using Command = std::variant<void (TEditor::*)(), bool (TEditor::*)(), void (*)(TEditor&)>;

// One key, complete with modifiers and prefix, and what it runs. The variant takes editor methods
// with or without a bool result, and free functions for commands that need more than one plain
// call.
struct KeyBinding {
    TKeyCode key;
    Command command;
};

using KeyTable = std::span<const KeyBinding>;

// The second key arrives with Ctrl, whether or not that was held.
constexpr TKeyCode After(TKeyCode prefix, char second)
{
    // The prefix stays part of the code, so Ctrl+K followed by B differs from Ctrl+B alone and
    // both can stand in the tables.
    return prefix | Ctrl(second);
}

constexpr TKeyCode CtrlShift(TKeyCode key)
{
    return Shift(Ctrl(key));
}

constexpr TKeyCode CtrlShift(char character)
{
    return Shift(Ctrl(character));
}

// Makes a command without arguments from a method that needs a position, as a table entry can hold
// no arguments.
template <void (TEditor::*operation)(TLinePos)>
void AtCursor(TEditor& editor)
{
    (editor.*operation)(editor.CursorPos());
}

template <std::optional<TLinePos> (TEditor::*place)() const>
void GoTo(TEditor& editor)
{
    // The place may be missing, for instance when no block is marked; the cursor then stays,
    // though the key still counts as used.
    if (const auto pos = (editor.*place)())
        editor.GotoPosition(*pos);
}

template <TBlockMode mode>
void UseBlockMode(TEditor& editor)
{
    editor.SetBlockMode(mode);
}

void ToggleBlockShown(TEditor& editor)
{
    if (editor.GetBlockShown())
        editor.HideBlock();
    else
        editor.ShowBlock();
}

// Used by all three maps and searched first, so a key listed here cannot be given another meaning
// in a later table.
constexpr KeyBinding kCommonKeys[] = {
    {vkLeft, &TEditor::CursorLeft},
    {vkRight, &TEditor::CursorRight},
    {vkUp, &TEditor::CursorUpCommand},
    {vkDown, &TEditor::CursorDownCommand},
    {vkHome, &TEditor::CursorLineStart},
    {vkEnd, &TEditor::CursorLineEnd},
    {vkPageUp, &TEditor::PageUp},
    {vkPageDown, &TEditor::PageDown},
    {Ctrl(vkLeft), &TEditor::WordLeftCommand},
    {Ctrl(vkRight), &TEditor::WordRightCommand},
    {Ctrl(vkHome), &TEditor::CursorToTextStart},
    {Ctrl(vkEnd), &TEditor::CursorToTextEnd},
    {Ctrl(vkPageUp), &TEditor::CursorToWindowTop},
    {Ctrl(vkPageDown), &TEditor::CursorToWindowBottom},

    {vkReturn, &TEditor::NewLine},
    {Shift(vkReturn), &TEditor::NewLine},
    {vkEnter, &TEditor::NewLine},
    {Shift(vkEnter), &TEditor::NewLine},
    {vkTab, &TEditor::InsertTab},
    {Shift(vkBackTab), &TEditor::BackTab},
    {vkBackspace, &TEditor::Backspace},
    {vkDel, &TEditor::DeleteChar},
    {Ctrl('y'), &TEditor::DeleteLine},
    {vkIns, &TEditor::ToggleInsertMode},
    {Ctrl(vkSpace), &TEditor::TypeBlank},
    {Shift(vkSpace), &TEditor::TypeBlank},

    {Alt(vkBackspace), &TEditor::Undo},
    {Ctrl(Alt(vkBackspace)), &TEditor::Undo},
    {Shift(Alt(vkBackspace)), &TEditor::Redo},
    {CtrlShift(Alt(vkBackspace)), &TEditor::Redo},

    {Ctrl(vkIns), &TEditor::CopyToClipboard},
    {Shift(vkDel), &TEditor::CutToClipboard},
    {Shift(vkIns), &TEditor::PasteFromClipboard},
    {Ctrl(vkDel), &TEditor::DeleteBlock},
    {CtrlShift('/'), &TEditor::SelectAll},
    {CtrlShift('\\'), &TEditor::UnmarkBlock},
    // The same two keys on a keyboard where Shift gives them another character.
    {CtrlShift('?'), &TEditor::SelectAll},
    {CtrlShift('|'), &TEditor::UnmarkBlock},

    {CtrlShift('R'), &TEditor::ToggleMacroRecording},
    {CtrlShift('P'), &TEditor::PlayMacro},
    {After(pkCtrlU, 'u'), &TEditor::ClearAllMarkers},
};

// Plain cursor keys with Shift added. They are kept apart from the commands because RunMarkingKey
// also accepts them with Alt in maps where that marks columns.
constexpr KeyBinding kMarkingKeys[] = {
    {Shift(vkLeft), &TEditor::SelectLeft},
    {Shift(vkRight), &TEditor::SelectRight},
    {Shift(vkUp), &TEditor::SelectUp},
    {Shift(vkDown), &TEditor::SelectDown},
    {Shift(vkPageUp), &TEditor::SelectPageUp},
    {Shift(vkPageDown), &TEditor::SelectPageDown},
    {Shift(vkHome), &TEditor::SelectToLineStart},
    {Shift(vkEnd), &TEditor::SelectToLineEnd},
    {CtrlShift(vkLeft), &TEditor::SelectWordLeft},
    {CtrlShift(vkRight), &TEditor::SelectWordRight},
};

// Home and End go to the edges of the window here, and the page keys to the ends of the text.
// kCuaMarkingKeys has the same four keys the other way round, so a map takes one of the two
// tables.
constexpr KeyBinding kWordstarMarkingKeys[] = {
    {CtrlShift(vkHome), &TEditor::SelectToWindowTop},
    {CtrlShift(vkEnd), &TEditor::SelectToWindowBottom},
    {CtrlShift(vkPageUp), &TEditor::SelectToTextStart},
    {CtrlShift(vkPageDown), &TEditor::SelectToTextEnd},
};

constexpr KeyBinding kCuaMarkingKeys[] = {
    {CtrlShift(vkHome), &TEditor::SelectToTextStart},
    {CtrlShift(vkEnd), &TEditor::SelectToTextEnd},
    {CtrlShift(vkPageUp), &TEditor::SelectToWindowTop},
    {CtrlShift(vkPageDown), &TEditor::SelectToWindowBottom},
};

constexpr KeyBinding kWordstarAndMixedKeys[] = {
    {Ctrl('i'), &TEditor::InsertTab},
    {Ctrl('n'), &TEditor::SplitLine},
    {Ctrl('t'), &TEditor::DeleteWordRight},
    {Shift(vkBackspace), &TEditor::DeleteWordLeft},

    {After(pkCtrlK, 'b'), &AtCursor<&TEditor::SetBlockBeginAt>},
    {After(pkCtrlK, 'k'), &AtCursor<&TEditor::SetBlockEndAt>},
    {After(pkCtrlK, 't'), &AtCursor<&TEditor::MarkWordAt>},
    {After(pkCtrlK, 'l'), &AtCursor<&TEditor::MarkLineAt>},
    {After(pkCtrlK, 'h'), &ToggleBlockShown},
    {After(pkCtrlK, 'n'), &TEditor::ToggleBlockMode},
    {After(pkCtrlK, 'c'), &TEditor::CopyBlock},
    {After(pkCtrlK, 'v'), &TEditor::MoveBlock},
    {After(pkCtrlK, 'y'), &TEditor::DeleteBlock},
    {After(pkCtrlK, 'i'), &TEditor::IndentBlock},
    {After(pkCtrlK, 'u'), &TEditor::UnindentBlock},
    {After(pkCtrlK, 'm'), &TEditor::UpperCaseBlock},
    {After(pkCtrlK, 'o'), &TEditor::LowerCaseBlock},
    {After(pkCtrlK, 'f'), &TEditor::UpperCaseWord},
    {After(pkCtrlK, 'e'), &TEditor::LowerCaseWord},
    {After(pkCtrlK, 'r'), &TEditor::ReadBlock},
    {After(pkCtrlK, 'w'), &TEditor::WriteBlock},
    {After(pkCtrlK, 's'), &TEditor::Save},

    {After(pkCtrlQ, 's'), &TEditor::CursorLineStart},
    {After(pkCtrlQ, 'd'), &TEditor::CursorLineEnd},
    {After(pkCtrlQ, 'r'), &TEditor::CursorToTextStart},
    {After(pkCtrlQ, 'c'), &TEditor::CursorToTextEnd},
    {After(pkCtrlQ, 'e'), &TEditor::CursorToWindowTop},
    {After(pkCtrlQ, 'x'), &TEditor::CursorToWindowBottom},
    {After(pkCtrlQ, 'b'), &GoTo<&TEditor::GetBlockBeginPos>},
    {After(pkCtrlQ, 'k'), &GoTo<&TEditor::GetBlockEndPos>},
    {After(pkCtrlQ, 'y'), &TEditor::DeleteToLineEnd},
    {After(pkCtrlQ, 'f'), &TEditor::ShowFindDialog},
    {After(pkCtrlQ, 'a'), &TEditor::ShowReplaceDialog},
    {After(pkCtrlQ, 'i'), &TEditor::IncrementalSearch},

    {After(pkCtrlO, 'c'), &UseBlockMode<bmColumn>},
    {After(pkCtrlO, 'k'), &UseBlockMode<bmStream>},
    {After(pkCtrlO, 'u'), &TEditor::ToggleCaseChar},
};

// Not for the mixed map, whose own table scrolls with these two keys.
constexpr KeyBinding kWordstarAndCuaKeys[] = {
    {Ctrl(vkUp), &TEditor::UpperCaseBlock},
    {Ctrl(vkDown), &TEditor::LowerCaseBlock},
};

// Ctrl+F, Ctrl+R and Ctrl+E move the cursor in kWordstarKeys, so this table cannot be added to
// that map without hiding one of the two meanings.
constexpr KeyBinding kCuaAndMixedKeys[] = {
    {Alt(vkLeft), &TEditor::UnindentBlock},   {Alt(vkRight), &TEditor::IndentBlock},
    {Ctrl('f'), &TEditor::ShowFindDialog},    {Ctrl('r'), &TEditor::ShowReplaceDialog},
    {Ctrl('e'), &TEditor::IncrementalSearch},
};

constexpr KeyBinding kWordstarKeys[] = {
    {Ctrl('s'), &TEditor::CursorLeft},
    {Ctrl('d'), &TEditor::CursorRight},
    {Ctrl('e'), &TEditor::CursorUpCommand},
    {Ctrl('x'), &TEditor::CursorDownCommand},
    {Ctrl('a'), &TEditor::WordLeftCommand},
    {Ctrl('f'), &TEditor::WordRightCommand},
    {Ctrl('r'), &TEditor::PageUp},
    {Ctrl('c'), &TEditor::PageDown},
    {Ctrl('w'), &TEditor::ScrollLineUp},
    {Ctrl('z'), &TEditor::ScrollLineDown},
    {Ctrl('h'), &TEditor::Backspace},
    {Ctrl('g'), &TEditor::DeleteChar},
    {Ctrl('v'), &TEditor::ToggleInsertMode},
    {Ctrl('l'), &TEditor::SearchAgain},
    {CtrlShift('S'), &TEditor::IncrementalSearch},
};

constexpr KeyBinding kCuaKeys[] = {
    {Shift(vkBackspace), &TEditor::DeleteLine}, {Ctrl(vkF7), &TEditor::UnindentBlock},
    {Ctrl(vkF8), &TEditor::IndentBlock},        {Ctrl('s'), &TEditor::ShowFindDialog},
    {Ctrl('n'), &TEditor::SearchAgain},         {Ctrl('i'), &TEditor::IncrementalSearch},
};

constexpr KeyBinding kMixedKeys[] = {
    {Ctrl(vkUp), &TEditor::ScrollLineUp},
    {Ctrl(vkDown), &TEditor::ScrollLineDown},
    {CtrlShift('Y'), &TEditor::DeleteToLineEnd},
    {Ctrl('z'), &TEditor::Undo},
    {CtrlShift('Z'), &TEditor::Redo},
    {Ctrl('c'), &TEditor::CopyToClipboard},
    {Ctrl('x'), &TEditor::CutToClipboard},
    {Ctrl('v'), &TEditor::PasteFromClipboard},
    {CtrlShift('U'), &TEditor::UnindentBlock},
    {CtrlShift('I'), &TEditor::IndentBlock},
    {Ctrl('s'), &TEditor::Save},
};

// `key` is the first key as it arrives, and `prefix` the bits that ApplyPrefix adds to the key
// after it.
struct PrefixBinding {
    TKeyCode key;
    TKeyCode prefix;
};

// The order matters: kMarkerPrefixes takes the first three, so Ctrl+O has to stay last.
constexpr PrefixBinding kAllPrefixes[] = {
    {Ctrl('k'), pkCtrlK}, {Ctrl('q'), pkCtrlQ}, {Ctrl('u'), pkCtrlU}, {Ctrl('o'), pkCtrlO}};
// Enough for a map that uses prefixes for markers. Without Ctrl+O as prefix, the entries under
// pkCtrlO cannot be reached there.
constexpr auto kMarkerPrefixes = std::span(kAllPrefixes).first<3>();

// The keys from `first` up to the digit 9.
struct MarkerBinding {
    // The range runs to 9 with the same modifiers and prefix. Starting at '1' leaves Ctrl+0 out,
    // while the entries with a prefix take all ten digits.
    TKeyCode first;
    bool (TEditor::*command)(int digit);
};

// The entry without a prefix must stay last, as kTwoKeyMarkerKeys leaves it out by taking the
// first three.
constexpr MarkerBinding kAllMarkerKeys[] = {
    {After(pkCtrlK, '0'), &TEditor::SetMarkerAtCursor},
    {After(pkCtrlQ, '0'), &TEditor::GotoMarker},
    {After(pkCtrlU, '0'), &TEditor::ClearMarker},
    {Ctrl('1'), &TEditor::GotoMarker},
};
constexpr auto kTwoKeyMarkerKeys = std::span(kAllMarkerKeys).first<3>();

// The spans point to the constant tables above and own nothing. Within `commands` and `marking`
// the tables are searched in the order given.
struct KeyMap {
    std::array<KeyTable, 4> commands;
    std::array<KeyTable, 2> marking;
    std::span<const PrefixBinding> prefixes;
    std::span<const MarkerBinding> markers;
    bool altMarksColumns;
};

constexpr KeyMap kWordstarMap{
    .commands = {kCommonKeys, kWordstarKeys, kWordstarAndMixedKeys, kWordstarAndCuaKeys},
    .marking = {kMarkingKeys, kWordstarMarkingKeys},
    .prefixes = kAllPrefixes,
    .markers = kAllMarkerKeys,
    .altMarksColumns = true,
};

// The CUA map keeps the prefixes for markers alone, apart from clearing them all with Ctrl+U U.
// Alt with a cursor key is free here for indenting, so it does not mark columns.
constexpr KeyMap kCuaMap{
    .commands = {kCommonKeys, kCuaKeys, kWordstarAndCuaKeys, kCuaAndMixedKeys},
    .marking = {kMarkingKeys, kCuaMarkingKeys},
    .prefixes = kMarkerPrefixes,
    .markers = kTwoKeyMarkerKeys,
    .altMarksColumns = false,
};

// Shares kWordstarAndMixedKeys with the first map, and so needs all four prefixes, but marks with
// the CUA keys.
constexpr KeyMap kMixedMap{
    .commands = {kCommonKeys, kMixedKeys, kWordstarAndMixedKeys, kCuaAndMixedKeys},
    .marking = {kMarkingKeys, kCuaMarkingKeys},
    .prefixes = kAllPrefixes,
    .markers = kAllMarkerKeys,
    .altMarksColumns = true,
};

// The first match wins. The result points into a constant table and so stays valid; it is null
// when no table has the key.
const Command* FindCommand(std::span<const KeyTable> tables, TKeyCode key)
{
    for (const KeyTable table : tables) {
        for (const KeyBinding& binding : table) {
            if (binding.key == key)
                return &binding.command;
        }
    }
    return nullptr;
}

// Tells whether there was a command, not how it went: a bool result of the command itself is
// dropped. Null is allowed, so callers can pass on what FindCommand returned.
bool Run(TEditor& editor, const Command* command)
{
    if (command)
        std::visit([&](auto operation) { std::invoke(operation, editor); }, *command);
    return command != nullptr;
}

bool RunMarkingKey(TEditor& editor, const KeyMap& map, TKeyCode key)
{
    // Alt is taken off for the search, so Alt+Shift+Left is found as Shift+Left. In a map without
    // column marking it stays in the code, and the marking tables have no such key.
    const bool columns = map.altMarksColumns && (key & kcAlt) != 0;
    const Command* command = FindCommand(map.marking, columns ? key & ~kcAlt : key);
    // The mode is set before the command runs, so that the marking it makes is already in columns.
    // A key that is not found leaves the mode alone.
    if (command && columns)
        editor.SetBlockMode(bmColumn);
    return Run(editor, command);
}

bool RunMarkerKey(TEditor& editor, const KeyMap& map, TKeyCode key)
{
    const TKeyCode character = key & kcKeyMask;
    for (const MarkerBinding& binding : map.markers) {
        // Keeps the modifier and prefix bits of `first` and puts '9' in place of its character. A
        // key between the two has the same upper bits, so Ctrl+K followed by 3 gives
        // SetMarkerAtCursor the digit 3.
        const TKeyCode last = (binding.first & ~kcKeyMask) | '9';
        if (key >= binding.first && key <= last) {
            (editor.*binding.command)(static_cast<int>(character - '0'));
            // The key is used up even when the marker command returns false.
            return true;
        }
    }
    return false;
}

// Stores the prefix for the next key and runs nothing. `key` already includes an earlier prefix,
// so the second key of Ctrl+U U does not match here and goes on to ClearAllMarkers.
bool TakePrefix(const KeyMap& map, TKeyCode& prefixKey, TKeyCode key)
{
    for (const PrefixBinding& binding : map.prefixes) {
        if (binding.key == key) {
            prefixKey = binding.prefix;
            return true;
        }
    }
    return false;
}

bool RunKey(TEditor& editor, const KeyMap& map, TKeyCode& prefixKey, TKeyCode& keyCode)
{
    // Has to come first: it joins the pending prefix to this key and clears it, after which
    // TakePrefix may set a new one. The other way round, a prefix would be joined to its own key.
    TEditor::ApplyPrefix(prefixKey, keyCode);
    // Stops at the first step that uses the key, so a prefix key cannot also be a command in the
    // same map. If none does, the result is false, and keyCode still goes back to the caller with
    // the prefix in it.
    return TakePrefix(map, prefixKey, keyCode) || RunMarkerKey(editor, map, keyCode) ||
           RunMarkingKey(editor, map, keyCode) || Run(editor, FindCommand(map.commands, keyCode));
}

} // namespace

void TEditor::ApplyPrefix(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    // Pressing Ctrl or Shift arrives as a key of its own. The prefix must outlive it, or holding
    // Ctrl for the second key of Ctrl+K B would already end the sequence.
    const bool modifierAlone = keyCode == Ctrl(vkCtrl) || keyCode == Shift(vkShift);
    keyCode |= prefixKey;
    if (!modifierAlone)
        prefixKey = 0;
}

// This and the two methods below differ only in their map. The caller keeps prefixKey from one key
// to the next, as the pending prefix is stored nowhere else.
bool TEditor::WordstarScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    return RunKey(*this, kWordstarMap, prefixKey, keyCode);
}

bool TEditor::CuaScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    return RunKey(*this, kCuaMap, prefixKey, keyCode);
}

bool TEditor::MixedScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    return RunKey(*this, kMixedMap, prefixKey, keyCode);
}

} // namespace quorvan
