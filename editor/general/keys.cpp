// The keys that the general editor adds to the three key maps.
#include "editor/GenEd.h"

#include <algorithm>

namespace quorvan {
namespace {

// Some keyboard drivers send these two without the bit that marks a character.
constexpr TKeyCode kScrollViewsUp = kcCtrl | kcShift | 'w';
constexpr TKeyCode kScrollViewsDown = kcCtrl | kcShift | 'z';

// A plain function pointer lets the tables be constexpr and also takes a lambda without captures.
struct TKeyCommand {
    TKeyCode key;
    void (*run)(TGeneralEditor& editor);
};

// Turns a member function and its fixed arguments into a plain function that fits
// TKeyCommand::run. Call<&TGeneralEditor::PageAllViews, &TEditor::PageDown> runs
// editor.PageAllViews(&TEditor::PageDown).
template <auto Command, auto... Arguments>
void Call(TGeneralEditor& editor)
{
    (editor.*Command)(Arguments...);
}

template <bool DoubleLine, TDrawDirection Direction>
constexpr auto Draw = Call<&TGeneralEditor::LineDraw, DoubleLine, Direction>;

// In the CUA and the Mixed map.
constexpr TKeyCommand kCommonKeys[] = {
    {Ctrl('a'), Call<&TGeneralEditor::SelectAll>},          {Ctrl('c'), Call<&TGeneralEditor::CopyToClipboard>},
    {Ctrl('g'), Call<&TGeneralEditor::SearchAgain>},        {Ctrl('s'), Call<&TGeneralEditor::Save>},
    {Ctrl('v'), Call<&TGeneralEditor::PasteFromClipboard>}, {Ctrl('w'), Call<&TGeneralEditor::OpenNewView>},
    {Ctrl('x'), Call<&TGeneralEditor::CutToClipboard>},
};

// In every map. With these, the views of a document show consecutive pages and move through them together.
constexpr TKeyCommand kAllViewsKeys[] = {
    {Alt(vkHome), Call<&TGeneralEditor::SpreadViewsDown>},
    {Alt(vkEnd), Call<&TGeneralEditor::SpreadViewsUp>},
    {Alt(vkPageDown), Call<&TGeneralEditor::PageAllViews, &TEditor::PageDown>},
    {Alt(vkPageUp), Call<&TGeneralEditor::PageAllViews, &TEditor::PageUp>},
    {kScrollViewsDown, Call<&TGeneralEditor::ScrollAllViews, &TEditor::ScrollLineDown>},
    {kScrollViewsUp, Call<&TGeneralEditor::ScrollAllViews, &TEditor::ScrollLineUp>},
};

// A command of two keys is listed as its prefix code combined with the second key, the form that
// keyCode has once ApplyPrefix has run. A key found here does not reach the base class.
constexpr TKeyCommand kWordstarKeys[] = {
    {Ctrl('u'), Call<&TGeneralEditor::Undelete>},
    {Ctrl('y'), Call<&TGeneralEditor::DeleteLine>},
    {vkBackspace, Call<&TGeneralEditor::DeleteBlockOr, &TEditor::Backspace>},
    {vkDel, Call<&TGeneralEditor::DeleteBlockOr, &TEditor::DeleteChar>},

    {Ctrl(Alt(vkLeft)), Draw<false, TDrawDirection::Left>},
    {Ctrl(Alt(vkUp)), Draw<false, TDrawDirection::Up>},
    {Ctrl(Alt(vkRight)), Draw<false, TDrawDirection::Right>},
    {Ctrl(Alt(vkDown)), Draw<false, TDrawDirection::Down>},
    {Shift(Alt(vkLeft)), Draw<true, TDrawDirection::Left>},
    {Shift(Alt(vkUp)), Draw<true, TDrawDirection::Up>},
    {Shift(Alt(vkRight)), Draw<true, TDrawDirection::Right>},
    {Shift(Alt(vkDown)), Draw<true, TDrawDirection::Down>},

    {pkCtrlK | Ctrl('d'), Call<&TGeneralEditor::SaveAndClose>},
    {pkCtrlK | Ctrl('e'), [](TGeneralEditor& editor) { editor.SetBlockEndAt(editor.CursorPos()); }},
    {pkCtrlK | Ctrl('g'), Call<&TGeneralEditor::SelectAll>},
    {pkCtrlK | Ctrl('j'), Call<&TGeneralEditor::UpperCaseBlock>},
    {pkCtrlK | Ctrl('m'), Call<&TGeneralEditor::ToggleLinePrefix>},
    {pkCtrlK | Ctrl('n'), Call<&TGeneralEditor::ToggleColumnBlock>},
    {pkCtrlK | Ctrl('q'), Call<&TGeneralEditor::Close>},
    {pkCtrlK | Ctrl('x'), Call<&TGeneralEditor::SaveAndClose>},
    {pkCtrlK | Ctrl('z'), Call<&TGeneralEditor::LowerCaseBlock>},

    {pkCtrlQ | Ctrl('g'), Call<&TGeneralEditor::IncrementalSearch>},
    {pkCtrlQ | Ctrl('j'), Call<&TGeneralEditor::UpperCaseWord>},
    {pkCtrlQ | Ctrl('p'), Call<&TGeneralEditor::GotoPreviousPosition>},
    {pkCtrlQ | Ctrl('t'), Call<&TGeneralEditor::DeleteToPunctuation>},
    {pkCtrlQ | Ctrl('u'), Call<&TGeneralEditor::CursorParagraphEnd>},
    {pkCtrlQ | Ctrl('v'), Call<&TGeneralEditor::GotoBlockMoveSource>},
    {pkCtrlQ | Ctrl('w'), Call<&TGeneralEditor::OpenNewView>},
    {pkCtrlQ | Ctrl('z'), Call<&TGeneralEditor::LowerCaseWord>},

    {pkCtrlO | Ctrl('f'), Call<&TGeneralEditor::EnterLocateEdit>},
    {pkCtrlO | Ctrl('q'), Call<&TGeneralEditor::WrapAll>},
    {pkCtrlO | Ctrl('w'), Call<&TGeneralEditor::ToggleParagraphEnd>},
    {pkCtrlO | Ctrl('x'), Call<&TGeneralEditor::ToggleCursorConfined>},
};

// Links the first key of a two-key command to the code that is kept until the second key arrives.
struct TPrefixKey {
    TKeyCode key;
    TKeyCode prefix;
};

constexpr TPrefixKey kWordstarPrefixes[] = {
    {Ctrl('k'), pkCtrlK},
    {Ctrl('o'), pkCtrlO},
    {Ctrl('p'), pkCtrlP},
    {Ctrl('q'), pkCtrlQ},
};

// These set FKeyBlockShown and those in the next table clear it; other keys leave it unchanged.
constexpr TKeyCode kKeysThatMarkBlock[] = {pkCtrlK | Ctrl('b'), pkCtrlK | Ctrl('e'), pkCtrlK | Ctrl('k'),
                                           pkCtrlK | Ctrl('l')};
constexpr TKeyCode kKeysThatEndBlock[] = {pkCtrlK | Ctrl('y'), pkCtrlK | Ctrl('h')};

// What the other two maps take from the WordStar map.
constexpr TKeyCode kWordstarKeysEverywhere[] = {Ctrl('b'),   Ctrl('u'), Ctrl('y'),   Ctrl('t'),
                                                vkBackspace, vkDel,     Alt(vkLeft), Alt(vkRight)};
// The CUA map takes only these two-key commands, while the Mixed map takes whole ranges of
// letters; GoesToWordstarMap makes the choice.
constexpr TKeyCode kWordstarKeysInCua[] = {pkCtrlK | Ctrl('n'), pkCtrlK | Ctrl('r'), pkCtrlK | Ctrl('w'),
                                           pkCtrlK | Ctrl('m'), pkCtrlO | Ctrl('f')};

// 0 for a key that begins no command of two keys.
TKeyCode PrefixOf(TKeyCode key)
{
    const auto* const binding = std::ranges::find(kWordstarPrefixes, key, &TPrefixKey::key);
    return binding == std::end(kWordstarPrefixes) ? 0 : binding->prefix;
}

bool IsOneOf(TKeyCode key, std::span<const TKeyCode> keys)
{
    return std::ranges::find(keys, key) != keys.end();
}

bool IsLetterAfter(TKeyCode prefix, TKeyCode key)
{
    // Treats the codes from Ctrl+A to Ctrl+Z under one prefix as an unbroken range.
    return key >= (prefix | Ctrl('a')) && key <= (prefix | Ctrl('z'));
}

// Expects the key with its prefix already combined. A key refused here is left to the base class's
// own map.
bool GoesToWordstarMap(TKeyCode key, TKeystrokeMap map)
{
    if (IsOneOf(key, kWordstarKeysEverywhere))
        return true;
    if (map == kmCua)
        return IsOneOf(key, kWordstarKeysInCua);
    // The Mixed map takes any letter after Ctrl+K or Ctrl+O, whether or not a table lists it.
    return IsLetterAfter(pkCtrlK, key) || IsLetterAfter(pkCtrlO, key);
}

// True means that the key was found and its command run, not that the command achieved anything.
// Callers rely on this to stop looking.
bool RunCommand(std::span<const TKeyCommand> commands, TKeyCode key, TGeneralEditor& editor)
{
    const auto command = std::ranges::find(commands, key, &TKeyCommand::key);
    if (command == commands.end())
        return false;
    command->run(editor);
    return true;
}

} // namespace

void TGeneralEditor::CharEvent(char& character, int repeatCount)
{
    // Done before the character is handled, because the repaint covers the rows around the
    // cursor's present position.
    SetCursorCross(false);
    TWrapEditor::CharEvent(character, repeatCount);
    SumMarkedColumn();
    // PeriodicTick refreshes the caption only when FCaptionTicks is above 0, so the first tick
    // after a character merely counts and steady typing puts the refresh off.
    FIdleTicks = FCaptionTicks = 0;
}

void TGeneralEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    SetCursorCross(false);
    // Here the key is still bare, without its prefix. Modifier keys and keys that can open a
    // two-key command do not count.
    const bool isCommand = !IsModifierKey(keyCode) && PrefixOf(keyCode) == 0;
    // The position is saved before the command can move the cursor. Ctrl+Q Ctrl+P must not save
    // it, as that command goes back to the previous position.
    if (isCommand && (FPrefixKey | keyCode) != (pkCtrlQ | Ctrl('p')))
        FSavedCursorPos = CursorPos();
    TWrapEditor::ScanEvent(keyCode, repeatCount);
    SumMarkedColumn();
    FIdleTicks = 0;
    UpdateCaption(true);
}

bool TGeneralEditor::WordstarScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    // Pressing Ctrl again between Ctrl+K and Ctrl+D arrives as a key of its own. It leaves here so
    // that the waiting prefix is not applied to it and no new command begins.
    if (keyCode == Ctrl(vkCtrl) || keyCode == Shift(vkShift))
        return TWrapEditor::WordstarScanEvent(prefixKey, keyCode);

    ApplyPrefix(prefixKey, keyCode);
    FRing.BeginCommand();
    // Looks at the key after the prefix has been applied, so in Ctrl+K Ctrl+K the second key is
    // not taken for a new prefix. For a complete command this gives 0, which clears the old
    // prefix.
    prefixKey = PrefixOf(keyCode);
    if (prefixKey != 0)
        return true;

    if (IsOneOf(keyCode, kKeysThatMarkBlock))
        FKeyBlockShown = true;
    else if (IsOneOf(keyCode, kKeysThatEndBlock))
        FKeyBlockShown = false;

    // The first handler that takes the key ends the chain, so the tables come before
    // HandleExtraKey and the base class is last.
    return RunCommand(kWordstarKeys, keyCode, *this) || RunCommand(kAllViewsKeys, keyCode, *this) ||
           HandleExtraKey(keyCode) || TWrapEditor::WordstarScanEvent(prefixKey, keyCode);
}

bool TGeneralEditor::CuaScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    return HandleSharedKey(prefixKey, keyCode, kmCua) || TWrapEditor::CuaScanEvent(prefixKey, keyCode);
}

bool TGeneralEditor::MixedScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode)
{
    return HandleSharedKey(prefixKey, keyCode, kmMixed) || TWrapEditor::MixedScanEvent(prefixKey, keyCode);
}

bool TGeneralEditor::HandleSharedKey(TKeyCode& prefixKey, TKeyCode& keyCode, TKeystrokeMap map)
{
    // Combined in a copy only: keyCode must stay bare, since WordstarScanEvent applies the prefix
    // itself.
    const TKeyCode command = prefixKey | keyCode;
    // The common keys go first. In the Mixed map, Ctrl+X alone cuts, but after Ctrl+K the combined
    // code is not in those tables, so it passes to the WordStar map and saves and closes.
    if (ExecuteCommand(command, map)) {
        prefixKey = 0;
        return true;
    }
    return GoesToWordstarMap(command, map) && WordstarScanEvent(prefixKey, keyCode);
}

// The CUA and the Mixed map share these keys, so the map makes no difference here.
bool TGeneralEditor::ExecuteCommand(TKeyCode keyCode, TKeystrokeMap /*map*/)
{
    return RunCommand(kCommonKeys, keyCode, *this) || RunCommand(kAllViewsKeys, keyCode, *this);
}

} // namespace quorvan
