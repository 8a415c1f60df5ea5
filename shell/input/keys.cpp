// The shell's own keys.
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

namespace quorvan {
namespace {

constexpr TKeyCode kCtrlBreak = Ctrl(kcVirtual | 0x04);

} // namespace

// Tries the takers of a character in a fixed order: held output, a prefix key or incremental
// search, an open question, then the input line. A character used up here is set to 0.
void TQvanEditor::CharEvent(char& character, int repeatCount)
{
    // Away from the prompt the string has length 0, so what is typed to a running program stays
    // out of the log.
    LogWriteln("tQvanEditor.CharEvent " + std::string(GetPromptState() ? 1 : 0, character));
    SetVioBlink(false);
    // While output is held back, a character just releases it and is not typed.
    if (GetBusy()) {
        SetBusy(false);
        character = 0;
        return;
    }
    if (FPrefixKey != 0 || FLastSearch == TLastSearch::Incremental) {
        TPipeEditor::CharEvent(character, repeatCount);
        return;
    }
    if (TypeForQuestion(character, repeatCount)) {
        character = 0;
        return;
    }

    // Runs before the new character is typed or held, so that earlier ones stay ahead of it.
    TypeWhatWaitedForPrompt();
    // A cursor that only scrolling has taken away from the input returns to it.
    if (GetPromptState() || (CommandRunning() && TakesTyping() && !Pipe().KeyActivity))
        JumpToPrompt();
    if (IsReadOnly() || (CommandRunning() && !TakesTyping())) {
        // The repeats are held as well: 'x' with a count of 3 waits as "xxx".
        Hold(std::string(repeatCount, character));
        character = 0;
    } else {
        BeginAnswer();
        TPipeEditor::CharEvent(character, repeatCount);
    }

    // The early returns above skip this, so a character that merely releases output leaves the
    // window as it is.
    if (GetVioVisible() && FShell->AutoPoppedBeneath)
        SetVioVisible(false);
    RememberInputPos();
}

// What waits for the program or the prompt keeps the real character as the text does.
bool TQvanEditor::StandInEvent(std::string_view shown, std::string_view real)
{
    if (!GetBusy() && FPrefixKey == 0 && FLastSearch != TLastSearch::Incremental && TypeRealForQuestion(real))
        return true;
    sys::FullText& held = FShell->FastCharBuffer;
    // Holding happens inside the base call, so it is recognised by growth. With 3 characters held
    // and one shown, a size of 4 ending in that character means it was held, and position 3 is
    // then replaced by the same character with its real one attached.
    const std::size_t heldBefore = held.Size();
    const bool used = TPipeEditor::StandInEvent(shown, real);
    if (held.Size() == heldBefore + shown.size() && held.text.ends_with(shown)) {
        const auto length = static_cast<std::uint32_t>(shown.size());
        held.Replace(heldBefore, shown.size(),
                     sys::FullText(std::string(shown), {{0, length, std::string(real)}}));
    }
    return used;
}

void TQvanEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    TypeWhatWaitedForPrompt();
    const bool plainKey = FPrefixKey == 0 && FLastSearch != TLastSearch::Incremental;
    // A minimized window leaves its keys to the editor, as do a pending prefix key and an
    // incremental search.
    if (plainKey && WindowState() != wsMinimized && ShellKey(keyCode))
        keyCode = 0;
    else
        TPipeEditor::ScanEvent(keyCode, repeatCount);
    RememberInputPos();
}

// False leaves the key to the key maps.
bool TQvanEditor::ShellKey(TKeyCode keyCode)
{
    using Direction = TCommandHistory::Direction;
    // An open question comes first and may take even Esc or the arrows.
    if (QuestionKey(keyCode))
        return true;
    switch (keyCode) {
    case vkEsc:
    case vkHome: JumpToPrompt(); return true;
    // Swallowed at the start of the input, so the cursor does not step into the output. With the
    // output ending in column 12, that is column 13.
    case vkLeft: return CursorPos() == InputStart();
    case vkBackspace: return TakeBackHeldCharacter();
    // On the prompt line the key is used up even when the history has no further entry; elsewhere
    // it moves the cursor.
    case vkUp: return BrowseHistory(Direction::Older);
    case vkDown: return BrowseHistory(Direction::Newer);
    case Ctrl(vkUp): CursorUpCommand(); return true;
    case Ctrl(vkDown): CursorDownCommand(); return true;
    case vkF2: ShowPositionsInTitle(); return true;
    case vkF5: OpenFolder(); return true;
    case Ctrl(vkEnter): cmEnter(); return true;
    case Ctrl('c'):
    case kCtrlBreak: return Break();
    case Ctrl('s'):
        if (CommandRunning())
            SetBusy(!GetBusy());
        return CommandRunning();
    case Ctrl('z'):
        // Without a session thread nothing is queued, yet the key still counts as used while a
        // command runs.
        if (CommandRunning() && SessionThread())
            QueueEndOfInput();
        return CommandRunning();
    case Ctrl('h'):
        // The WordStar keys' own Backspace.
        if (GetKeystrokeMap() != kmWordstar)
            return false;
        if (TakeBackHeldCharacter())
            return true;
        // The key map deletes after this, with the cursor already back at the input.
        JumpToPrompt();
        return false;
    default: return false;
    }
}

bool TQvanEditor::Break()
{
    if (GetPromptState()) {
        // Where output goes on behind it, the prompt may have been a program's text that only looked like one.
        if (ExtractPromptPath(UnendedOutput(), false).empty())
            SendCtrlC();
        if (IsReadOnly())
            return false;
        DeleteCurrentUserInput(false);
        return true;
    }
    // With the WordStar keys it may have been meant as Page Down.
    if (GetKeystrokeMap() == kmWordstar && !OutputEndVisible()) {
        // Output is held while the question is open. The earlier state is kept, so a pause the
        // user had set with Ctrl+S outlasts the answer.
        const bool wasBusy = Pipe().Busy.exchange(true);
        const TModalResult answer =
            MessageBox(Choose("Soll wirklich Ctrl-C an den Kommandozeilenprozessor gesendet werden?",
                              "Really send Ctrl-C to the commandline processor?"),
                       mbYesNo, mtConfirmation);
        SetBusy(wasBusy);
        if (answer != mrYes)
            return true;
    } else {
        // Without a question, a pause ends here, so that output after the break is shown.
        SetBusy(false);
    }
    SendCtrlC();
    return true;
}

void TQvanEditor::ShowPositionsInTitle()
{
    // The input starts one column behind OutputEnd.X: on the same line, 12 there and 13 for the
    // cursor means the cursor is at its start.
    SetWindowName("Cursorpos.X " + std::to_string(CursorCol()) + " Y " + std::to_string(CursorLineNo()) +
                  "  OutputEnd.X " + std::to_string(OutputEnd().Col) + " Y " + std::to_string(OutputEnd().LineNo));
    ShowTextCursor();
}

} // namespace quorvan
