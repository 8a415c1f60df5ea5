// Setting up a shell window, and its titles.
#include "platform/system/environment.h"
#include "shell/qvaned.h"

namespace quorvan {
namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kDefaultTop = 200;
constexpr int kDefaultLeft = 300;

} // namespace

void TQvanEditor::SetupComponent()
{
    TPipeEditor::SetupComponent();
    ShellMode = true;
    FCheckColumnPaste = false;
}

void TQvanEditor::InitDocument()
{
    TPipeEditor::InitDocument();
    Pipe().UsePipes = true;
    // At start this stays set through two prompts: NoteFirstPrompts starts the wait for the replay
    // at the first and clears the flag at the second.
    Pipe().VeryFirstPrompt = true;
    FShell->Options = ParseShellOptions(sys::ProgramArguments());
}

void TQvanEditor::AttachToDocument(TEditor* owner)
{
    // Each view works on its owner's FShell, so prompt state, queued commands and an open question
    // are common to them. FShellOwner == this tells the owner from a further view.
    FShellOwner = static_cast<TQvanEditor*>(owner);
    FShell = FShellOwner->FShell;
    TPipeEditor::AttachToDocument(owner);
    if (owner != this)
        return;

    // While this is set, WrapAll returns before it forgets input positions and publishes the wrap
    // column.
    const TScopedValue settingUp(FSettingUp, true);
    Doc().FUndoDisabled = true;
    SetWrapAtWindow(true);
    SETPENCOLOR(clWhite);
    SetColor(clBlack);
    SetBackColor(clBlack);
    SetInverseBlockColors();
    EditorForm()->SetWidth(kDefaultWidth);
    EditorForm()->SetHeight(kDefaultHeight);
    EditorForm()->SetTop(kDefaultTop);
    EditorForm()->SetLeft(kDefaultLeft);
}

// The session thread calls virtual operations, so it ends before any destructor runs.
void TQvanEditor::Destroy()
{
    // A further view can close without ending the session that the owner still shows.
    if (FShellOwner == this) {
        FShell->FCloseRequested = true;
        StopSession();
    }
    TPipeEditor::Destroy();
}

void TQvanEditor::FinalShow()
{
    LogWriteln(HasFocus() ? "HasFocus" : "No Focus");
    LogWriteln("FinalShow 1");
    TPipeEditor::FinalShow();
    if (FShellOwner != this)
        JumpToPrompt();
}

void TQvanEditor::UpdateCaption(bool /*full*/)
{
    if (FLastSearch == TLastSearch::Incremental)
        return; // the title shows what is searched for
    // A window name takes precedence. Otherwise instance 2 with cmd.exe gives "Quorvan Command
    // Prompt 2 (cmd.exe)", and a further view adds " +".
    std::string title = GetWindowName();
    if (title.empty()) {
        title = "Quorvan Command Prompt " + std::to_string(GetInstanceNumber()) + " (" + GetCommandProcessor() +
                (FShellOwner == this ? ")" : ") +");
    }
    if (WindowState() != wsMinimized && title != Caption())
        SetCaption(title);
}

void TQvanEditor::SetMinimizedCaption()
{
    if (const std::string title = "Quorvan"; title != Caption())
        SetCaption(title);
}

void TQvanEditor::ChooseScrollType(TStdinScrollType type)
{
    if (type == GetChosenScrollType())
        return;
    // Otherwise the next CompileCommand would put back the type saved for a paged command and undo
    // this choice.
    FShell->FSavedScrollType.reset();
    SetStdinScrollType(type);
}

} // namespace quorvan
