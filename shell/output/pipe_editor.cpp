// The pipe editor's place in its window: set-up, messages, keys and size.
#include "shell/Piped.h"

namespace quorvan {

// Ties an editor to the session state behind FPipe, which a view takes over from the owner of its
// document when it attaches. The owner alone sets the output end and, when destroyed, ends the
// readers. Key presses and the wrap column are noted in that shared state, and the readers cut
// lines by that column.
void TPipeEditor::InitDocument()
{
    TGeneralLanguageEditor::InitDocument();
    FPipe->OutputView = this;
}

void TPipeEditor::AttachToDocument(TEditor* owner)
{
    FPipe = static_cast<TPipeEditor*>(owner)->FPipe;
    TGeneralLanguageEditor::AttachToDocument(owner);
    if (owner == this)
        SetOutputEnd({GetFirstLine(), 0});
}

void TPipeEditor::Destroy()
{
    if (DocOwner() == this)
        PipeinFinish();
    TGeneralLanguageEditor::Destroy();
    NotifyOutputRoom();
}

void TPipeEditor::HandleMessage(TMessage& message)
{
    if (message.msg == WM_FINALSHOW)
        FinalShowMessage(message);
    else
        TGeneralLanguageEditor::HandleMessage(message);
}

void TPipeEditor::PostToMainForm(int message, int param1, int param2) const
{
    static_cast<const TPipeEditor*>(DocOwner())->EditorForm()->PostMsg(message, param1, param2);
}

void TPipeEditor::ForceFocus(TMessage& message)
{
    LogWriteln("ForceFocus");
    BringToFront();
    if (message.param1 == 0 && FPipe->StdoutReader && !FPipe->Busy)
        FlushInThread(false, *FPipe->StdoutReader);
}

void TPipeEditor::CharEvent(char& character, int repeatCount)
{
    TGeneralLanguageEditor::CharEvent(character, repeatCount);
    FPipe->KeyActivity = true;
}

void TPipeEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    // Judged before the inherited handler runs, since that gets the key code by reference and may
    // change it. Shift, Ctrl or AltGr alone leaves KeyActivity as it was.
    const bool modifierAlone = keyCode == Shift(vkShift) || keyCode == Ctrl(vkCtrl) || keyCode == vkAltGr;
    TGeneralLanguageEditor::ScanEvent(keyCode, repeatCount);
    FPipe->KeyActivity |= !modifierAlone;
}

void TPipeEditor::Resize()
{
    LogWriteln("tPipeEditor.Resize");
    TGeneralLanguageEditor::Resize();
    PlaceHeldNotice();
    // The font height is a divisor below, so zero must not get past here.
    if (!FPipe->UsePipes || !OutputEndLine() || FontHeight() <= 0)
        return;
    LogWriteln("Rest " + std::to_string((ClientHeight() - 2 * FBorderWidth) % FontHeight()) + " ClientHeight " +
               std::to_string(ClientHeight()));
    PublishWrapColumn();
    RepaintAllViews();
}

void TPipeEditor::SetStdinScrollType(TStdinScrollType type)
{
    // Only a change to scrollFull jumps to the end; setting it again leaves the position alone.
    if (std::exchange(FPipe->StdinScrollType, type) != type && type == scrollFull)
        GotoPosition(TextEndPos());
}

} // namespace quorvan
