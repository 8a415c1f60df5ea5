// Questions that a program asks on the session's terminal: passwords for sudo, ssh and getpass, a read from
// /dev/tty, an editor. A line is answered in the window. Without echo each key goes to the terminal as it is
// typed, and the terminal itself edits the line, so the answer is never in the text, the history, the queue, the
// log or the clipboard. A program that takes the whole terminal is pointed to in the VIO window.
#include "platform/system/full_text.h"
#include "platform/system/text.h"
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"

namespace quorvan {

void TQvanEditor::TerminalAsks(const sys::TerminalQuestion& question)
{
    TQvanEditor& owner = *FShellOwner;
    if (&owner != this) {
        owner.TerminalAsks(question);
        return;
    }
    if (!CommandRunning() || !SessionThread())
        return;

    const bool asks = question.wait == sys::TerminalWait::Line;
    // The read that was answered waits on until the program has taken the line.
    if (!asks || question.asker != FShell->AnsweredAsker)
        FShell->AnsweredAsker.clear();
    const bool newQuestion = asks && FShell->AnsweredAsker.empty();
    if (FShell->Question && (!newQuestion || FShell->Question->asker != question.asker))
        EndQuestion();
    if (newQuestion && !FShell->Question)
        BeginQuestion(question);
    else if (newQuestion)
        FShell->Question->modes = question.modes;

    const bool screen = question.wait == sys::TerminalWait::Screen;
    if (screen && !FShell->ScreenPointedTo)
        PointToScreen();
    else if (!screen && std::exchange(FShell->ScreenPointedTo, false))
        SetVioBlink(false);
}

// What was typed before the question keeps its way: it waits for a reader of the processor's input, or a prompt.
void TQvanEditor::BeginQuestion(const sys::TerminalQuestion& question)
{
    LogWriteln(question.modes.echo ? "A program asks on the terminal"
                                   : "A program asks on the terminal, without echo");
    HoldForPrompt();
    FShell->Question = question;
    FShell->QuestionEnd = {};
    // The question keeps the characters that the code page lacks, as the program's output does.
    if (const sys::FullText line = sys::FromUtf8Full(question.line); !line.Empty())
        InsertWindowText(line, false, lkPartial);
    FShell->QuestionEnd = OutputEnd();
    auto& view = static_cast<TQvanEditor&>(OutputView());
    view.GotoPosition(view.InputStart());
    view.ShowTextCursor();
}

// The program has taken an answer from elsewhere, the VIO window perhaps, or has given up.
void TQvanEditor::EndQuestion()
{
    const std::optional<sys::TerminalQuestion> question = std::exchange(FShell->Question, std::nullopt);
    if (!question)
        return;
    LogWriteln("The question on the terminal has gone");
    HoldForPrompt();
    if (OutputEnd() == FShell->QuestionEnd && OutputEnd().Col > 0)
        KeepInputInTranscript();
    FeedWaitingInput();
}

// With echo the line that stands behind the question goes, and stays in the transcript as the terminal shows it.
void TQvanEditor::AnswerQuestion(std::string_view ending)
{
    TQvanEditor& owner = *FShellOwner;
    const sys::TerminalQuestion question = *std::exchange(FShell->Question, std::nullopt);
    const sys::FullText typed = question.modes.echo && TypingOnProgramLine() ? ReadFullCommand() : sys::FullText();
    KeepInputInTranscript();
    FShell->AnsweredAsker = question.asker;
    owner.NoteActivity();
    LogWriteln("The question on the terminal has been answered");
    if (SessionThread())
        SessionThread()->TypeOnTerminal(sys::ToUtf8(typed) + std::string(ending));
}

// Like a terminal's own Ctrl+C: the signal goes to the program, and the half-typed line is dropped. The question
// stays: a program that ignores the signal, as passwd does, waits on in the same read, and what is typed next is
// still its answer, and no command. When the program ends or asks anew, the watch tells.
bool TQvanEditor::InterruptQuestion()
{
    if (!FShell->Question || !FShell->Question->modes.signals || FShell->Question->modes.interrupt == 0)
        return false;
    if (FShell->Question->modes.echo) {
        KeepInputInTranscript();
        FShell->QuestionEnd = OutputEnd();
    }
    SessionThread()->TypeOnTerminal(std::string(1, FShell->Question->modes.interrupt));
    return true;
}

// False leaves the key to the window.
bool TQvanEditor::QuestionKey(TKeyCode keyCode)
{
    if (!FShell->Question || !SessionThread())
        return false;
    const sys::TerminalModes& modes = FShell->Question->modes;
    const auto send = [this](char character) {
        if (character != 0)
            SessionThread()->TypeOnTerminal(std::string(1, character));
        return true;
    };
    switch (keyCode) {
    case Ctrl('z'):
    case Ctrl('d'):
        if (modes.endOfFile == 0)
            return true;
        AnswerQuestion(std::string(1, modes.endOfFile));
        return true;
    case vkBackspace: return !modes.echo && send(modes.erase);
    case Ctrl('u'): return !modes.echo && send(modes.kill);
    default: return false;
    }
}

bool TQvanEditor::TypeForQuestion(char character, int repeatCount)
{
    if (!FShell->Question || FShell->Question->modes.echo || !SessionThread())
        return false;
    SessionThread()->TypeOnTerminal(sys::ToUtf8(std::string(static_cast<std::size_t>(repeatCount), character)));
    return true;
}

// A key beyond the code page goes as the character that was typed, not as the one that would show for it.
bool TQvanEditor::TypeRealForQuestion(std::string_view real)
{
    if (!FShell->Question || FShell->Question->modes.echo || !SessionThread())
        return false;
    SessionThread()->TypeOnTerminal(std::string(real));
    return true;
}

// Without echo only the first line goes, and it waits for Enter, as a password that a password manager gives.
bool TQvanEditor::PasteForQuestion(const sys::FullText& text)
{
    if (!FShell->Question || FShell->Question->modes.echo || !SessionThread())
        return false;
    SessionThread()->TypeOnTerminal(sys::ToUtf8(text.Substr(0, text.text.find_first_of("\r\n"))));
    return true;
}

void TQvanEditor::PointToScreen()
{
    FShell->ScreenPointedTo = true;
    // A command that was given the console has its window shown already.
    if (FShell->FVioConState)
        return;
    LogWriteln("A program has the terminal");
    InsertWindowText(Choose("Das Programm läuft im VIO-Fenster und wartet dort auf Tasten."_850,
                            "The program runs in the VIO window, and waits there for keys."),
                     true, lkComplete);
    SetVioBlink(true);
}

void TQvanEditor::ForgetQuestions()
{
    FShell->Question.reset();
    FShell->AnsweredAsker.clear();
    if (std::exchange(FShell->ScreenPointedTo, false))
        SetVioBlink(false);
    if (SessionThread())
        SessionThread()->WatchTerminal(false);
}

} // namespace quorvan
