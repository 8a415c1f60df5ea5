// The document's keystroke macro.
#include "editor/Editors.h"

namespace quorvan {

void TEditor::ToggleMacroRecording()
{
    if (FMacroPlaying)
        return;
    FMacroRecording = !FMacroRecording;
    if (FMacroRecording)
        Doc().FMacroKeys.emplace();
}

void TEditor::PlayMacro()
{
    if (FMacroPlaying || FMacroRecording || !Doc().FMacroKeys)
        return;
    const auto lock = LockUpdate();
    const TScopedValue playing(FMacroPlaying, true);
    // A copy: a key may open a dialog, and another view may start to record meanwhile.
    const std::vector<std::uint32_t> entries = *Doc().FMacroKeys;
    for (const std::uint32_t entry : entries) {
        if (entry < MacroKeyOffset) {
            char character = static_cast<char>(entry);
            CharEvent(character, 1);
        } else {
            TKeyCode keyCode = entry - MacroKeyOffset;
            ScanEvent(keyCode, 1);
        }
    }
}

void TEditor::TypeBlank()
{
    // The macro holds the key that types the blank, so it must not get the blank as well.
    const TScopedValue paused(FMacroRecording, false);
    char blank = ' ';
    CharEvent(blank, 1);
}

} // namespace quorvan
