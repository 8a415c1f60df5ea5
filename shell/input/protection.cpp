// The output cannot be edited, and its end keeps its place through all that happens to the text around it.
#include "shell/qvaned.h"

namespace quorvan {

bool TQvanEditor::IsReadOnlyAt(TLinePos pos) const
{
    if (FShell->FEditAnywhere)
        return false;
    // While a command runs, its line takes what is typed for a program that reads, and keeps what was typed there.
    return pos <= OutputEnd() ||
           (CommandRunning() && !FShell->InputWanted && !FShell->Question && !TypingOnProgramLine());
}

void TQvanEditor::Backspace()
{
    if (CursorPos() > InputStart())
        TPipeEditor::Backspace();
}

void TQvanEditor::DeleteLine()
{
    if (CursorLineNo() > OutputEnd().LineNo)
        TPipeEditor::DeleteLine();
}

void TQvanEditor::FollowRebreak(const TRebreak& rebreak)
{
    TPipeEditor::FollowRebreak(rebreak);
    if (FSavedInputPos.LineNo > 0)
        FSavedInputPos = ToLinePos(rebreak.Follow(ToTextPos(FSavedInputPos)));
    if (FShellOwner == this)
        FShell->History.MoveLinks([&](TTextPos pos) { return rebreak.Follow(pos); });
}

void TQvanEditor::LineLeaving(TLine* line, TLine* heir)
{
    TPipeEditor::LineLeaving(line, heir);
    if (FShellOwner == this)
        FShell->History.UnlinkLine(line);
}

void TQvanEditor::AllLinesLeaving(TLine* heir)
{
    TPipeEditor::AllLinesLeaving(heir);
    if (FShellOwner == this)
        FShell->History.ForgetPlaces();
}

void TQvanEditor::WrapAll()
{
    TPipeEditor::WrapAll();
    if (FSettingUp || !OutputEndLine())
        return;
    ForgetInputPos();
    PublishWrapColumn();
}

void TQvanEditor::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TPipeEditor::MouseUp(button, shift, x, y);
    const int length = OutputEndLine()->Length();
    LogWriteln("MouseUp Cursorpos.X Outputend.X " + std::to_string(CursorCol()) + ' ' +
               std::to_string(OutputEnd().Col) + " len " + std::to_string(length));
    // Only the cursor goes back to the text: a mark that the mouse drew down to here stays.
    if (CursorLine() == OutputEndLine() && CursorCol() > length + 1) {
        if (SetCursorCol(length + 1))
            RepaintAllViews();
        else
            PlaceCaret();
    }
}

void TQvanEditor::ClearTranscript()
{
    {
        const auto lock = LockUpdate();
        FlushEditBuffer();
        ClearBlock();
        RemoveAllLines();
        TakeTextAsOutput();
        ForgetInputPos();
        SetModified(false);
        // A new text, which the next Save must not write into the file that the old one was saved as.
        SetFileName(std::string());
        SetUntitled(true);
    }
    NotifyOutputRoom();
    Pipe().VeryFirstPrompt = true;
    // A running program would take the empty line as its input, and a prompt follows it anyway.
    if (GetPromptState()) {
        SetPromptState(false);
        PutCRLFToPipe();
    }
}

} // namespace quorvan
