// From the typed text to the command pipe. What a running program is told may be a password, and is never logged.
#include "editor/text/code_pages.h"
#include "platform/system/full_text.h"
#include "platform/system/text.h"
#include "shell/qvaned.h"
#include "shell/session/session_thread.h"
#include "shell/text/command_rewriting.h"

namespace quorvan {
namespace {

static_assert(kLongestCommand == kMaxPipeWrite);

constexpr std::size_t kShownLength = 100;
constexpr std::size_t kLoggedInputLength = 200;

std::string Quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

std::string LengthAndStart(std::string_view text, bool secret)
{
    return std::to_string(text.size()) + (secret ? "" : ' ' + Quoted(text.substr(0, kShownLength)));
}

} // namespace

std::string TQvanEditor::ReadCurrentCommand() const
{
    std::string text = CopyFromLine(OutputEndLine(), InputStart().Col);
    for (const TLine* line = OutputEndLine()->Next(); line; line = line->Next())
        text += line->Text();
    return text;
}

sys::FullText TQvanEditor::ReadFullCommand() const
{
    sys::FullText text = CopyFullFromLine(OutputEndLine(), InputStart().Col);
    for (const TLine* line = OutputEndLine()->Next(); line; line = line->Next())
        text.Append(line->FullText());
    return text;
}

void TQvanEditor::DeleteCurrentUserInput(bool wholeLine)
{
    LogWriteln("DeleteCurrentUserInput OutputEndLine " + std::to_string(OutputEnd().LineNo));
    const auto lock = LockUpdate();
    FlushEditBuffer();
    if (std::max(ToLinePos(GetBlock().Begin), ToLinePos(GetBlock().End)) > OutputEnd())
        ClearBlock();

    TLine* line = OutputEndLine();
    while (line->Next())
        RemoveLine(GetLastLine());
    if (wholeLine) {
        SetOutputEnd({line, 0});
        SetAttrList(line, {});
    }
    AssignLineText(line, line->Text().substr(0, OutputEnd().Col));
    SetParagraphEnd(line, true);
    SetBreakWithoutBlank(line, false);
    ForgetInputPos();
    GotoPosition(InputStart());
}

void TQvanEditor::ReplaceCurrentCommand(const sys::FullText& text)
{
    const auto lock = LockUpdate();
    DeleteCurrentUserInput(false);
    AppendToInput(text);
}

void TQvanEditor::AppendToInput(const sys::FullText& text)
{
    const auto lock = LockUpdate();
    GotoPosition(TextEndPos());
    TPipeEditor::InsertStreamText(text, false);
    WrapParagraph(OutputEnd().LineNo);
    GotoPosition(TextEndPos());
    RememberInputPos();
}

void TQvanEditor::cmEnter()
{
    if (!ReadyToSend())
        return;
    if (FShell->Question) {
        AnswerQuestion(FShell->Question->modes.crToNewline ? "\r" : "\n");
        return;
    }
    if (CommandRunning()) {
        // A line for a program that does not read now waits, for the program or for a prompt of its own.
        if (InputWaits() || !ProgramWaitsForInput()) {
            const std::string typed = TypingOnProgramLine() ? ReadCurrentCommand() : std::string();
            if (FitsPipe(typed + FShell->FastCharBuffer.text))
                QueueInput(TakeTypedLine());
            return;
        }
        JumpToPrompt();
        BeginAnswer();
    }
    SetStderrOutput(false);

    const sys::FullText full = ReadFullCommand();
    const std::string& text = full.text;
    if (GetPromptState())
        LogWriteln("CSt:" + text.substr(0, kLoggedInputLength) + " length " + std::to_string(text.size()));
    // At the prompt of a processor that the session's own one runs, EXIT is that one's, and leads back.
    if (GetPromptState() && full.IsPlain() && UpperCase850(text) == "EXIT" &&
        !(SessionThread() && SessionThread()->ProcessorRunsCommand())) {
        LogWriteln("User entered EXIT - excuting Close");
        FShellOwner->Close();
        return;
    }
    LogWriteln("cmEnter CSt length " + LengthAndStart(text, CommandRunning()));
    if (CommandRunning()) {
        PutCommandToPipe(full);
    } else if (const std::optional<sys::FullText> command = PrepareCommand(full)) {
        AddToHistory(full);
        // cmd.exe echoes the command, and 4os2.exe does not.
        if (!GetUse4OS2())
            DeleteCurrentUserInput(false);
        Send(*command);
    }
}

bool TQvanEditor::ReadyToSend()
{
    if (FShell->GaveUp)
        FShellOwner->RestartSession();
    else if (!SessionThread())
        Inform("CMD Session not running yet. Try again.");
    else if (!SessionThread()->OUTPIPECONNECTED)
        Inform("Outpipe not connected yet.");
    else if (!SessionAlive())
        LogWriteln("cmd.exe session has been terminated unexpectedly. Program failure.");
    else
        return true;
    return false;
}

bool TQvanEditor::PutCommandToPipe(const sys::FullText& text)
{
    const std::optional<sys::FullText> command = PrepareCommand(text);
    if (!command)
        return false;
    if (GetPromptState()) {
        HoldForPrompt();
        if (GetUse4OS2())
            AppendToInput(text);
    }
    Send(*command);
    return true;
}

// Nothing when the text, as it is or as it is rewritten, is too long. The rewriting sees each stand-in as an
// unknown character, which is no operator, and the stand-ins go back where the rewritten text kept them.
std::optional<sys::FullText> TQvanEditor::PrepareCommand(const sys::FullText& text)
{
    LogWriteln("PutCommandToPipe length: " + std::to_string(text.Size()));
    if (!FitsPipe(text.text))
        return std::nullopt;
    if (!GetPromptState())
        return text;
    const std::string neutral = sys::MaskStandIns(text);
    std::string command = neutral;
    CompileCommand(command);
    if (!FitsPipe(command))
        return std::nullopt;
    return text.IsPlain() ? sys::FullText(std::move(command)) : sys::CarryStandInsThrough(text, neutral, command);
}

bool TQvanEditor::FitsPipe(std::string_view text)
{
    if (text.size() <= kLongestCommand)
        return true;
    const std::string length = std::to_string(text.size());
    const std::string limit = std::to_string(kLongestCommand);
    Inform(Choose("Die Zeile ist mit " + length + " Zeichen zu lang und wurde nicht gesendet. Erlaubt sind " +
                      limit + " Zeichen.",
                  "The line is too long with " + length + " characters and has not been sent. The limit is " +
                      limit + " characters."));
    return false;
}

void TQvanEditor::Send(const sys::FullText& full)
{
    const std::string_view text = full.text;
    const bool secret = CommandRunning();
    if (CommandRunning() || GetUse4OS2())
        KeepInputInTranscript();
    if (GetPromptState())
        Pipe().PartialLineShown = false;
    NoteActivity();
    FShell->LastCommand = text.substr(0, kShownLength);
    SetPromptState(false);
    LogWriteln("PromptState := false");
    LogWriteln("<<< CSt length " + LengthAndStart(text, secret));
    FShell->FCommandJustSent = true;
    Pipe().OutputView = this;

    // A program's line goes in one write where it can, so the processor passes it on in one piece, or straight to
    // the program that waits in a read for it.
    const bool whole = secret && text.size() + kLineEnd.size() <= kMaxPipeWrite;
    const bool given = whole && SessionThread() && SessionThread()->GiveLineToReader(full);
    if (SessionThread() && !given)
        SessionThread()->FOUT_CWRITE(whole ? sys::FullText(full).Append(sys::FullText(kLineEnd)) : full,
                                     secret ? TLogText::Hidden : TLogText::Shown);
    LogWriteln(given ? "PutCommandToPipe given to the reader" : "PutCommandToPipe cwrite OK");
    if (!whole)
        PutCRLFToPipe();
    LogWriteln("PutCommandToPipe End");
}

// The output goes on in a new line behind all that was typed, wherever in it the cursor stands.
void TQvanEditor::KeepInputInTranscript()
{
    const auto lock = LockUpdate();
    FlushEditBuffer();
    SetParagraphEnd(GetLastLine(), true);
    SetOutputEnd({InsertLineAfter(GetLastLine()), 0});
    SetCursorLine(OutputEndLine());
    SetCursorCol(1);
    ForgetInputPos();
    ResetStreamColours();
    FShell->OutputBeyondEnd = false;
}

void TQvanEditor::PutCRLFToPipe()
{
    if (SessionThread())
        SessionThread()->FOUT_CWRITE(kLineEnd);
}

void TQvanEditor::SendCtrlC()
{
    if (!SessionThread())
        return;
    if (!InterruptQuestion())
        SessionThread()->SendSemMessage(host::smCtrlC);
    // The commands that follow may rely on the one that is broken off, and what was typed for it is no answer.
    ForgetWaitingInput();
    if (GetPromptState())
        return;
    // What the pipes hold would take a brake many minutes.
    Pipe().BrakeLifted = true;
    NotifyOutputRoom();
    // A line that was being typed is given up, and stays where it is.
    if (TextBehindOutput() && !FShell->OutputBeyondEnd)
        TakeTextAsOutput();
}

void TQvanEditor::CompileCommand(std::string& text)
{
    if (const auto chosen = std::exchange(FShell->FSavedScrollType, std::nullopt))
        SetStdinScrollType(*chosen);
    Pipe().PagerTopLineNo = 0;
    LogWriteln("CuSt: " + Quoted(sys::UpperCase(text)));
    LogWriteln("CSt: " + Quoted(text));
    LogWriteln("CuSt for MORE: " + Quoted(sys::UpperCase(text)));

    const TRewrittenCommand rewritten = RewriteCommand(text);
    text = rewritten.text;
    if (rewritten.asksZipForHelp)
        LogWriteln("ZIP changed to " + text);
    if (rewritten.paged) {
        FShell->FSavedScrollType = GetStdinScrollType();
        SetStdinScrollType(scrollStaticNoJump);
        // The processor echoes the command on the prompt's line; 4OS2 leaves it on a line of its own above.
        Pipe().PagerTopLineNo = std::max(1, OutputEnd().LineNo - (GetUse4OS2() ? 1 : 0));
        LogWriteln(rewritten.moreRemoved ? "MORE deleted and TemporaryStaticNoJump activated"
                                         : "Pager's place taken and TemporaryStaticNoJump activated");
    }
    FShell->FVioConState = rewritten.usesConsole;
    if (rewritten.usesConsole) {
        FShell->LastCommand = text.substr(0, kShownLength); // for the window's title
        SetVioVisible(true);
    }

    if (rewritten.refusal == TRewrittenCommand::Refusal::Prompt) {
        Inform(Choose("PROMPT wird in dieser Version nicht unterstützt."_850,
                      "PROMPT is not supported in this version."));
    } else if (rewritten.refusal == TRewrittenCommand::Refusal::Detach) {
        Inform(Choose("DETACH wird grundsätzlich nicht unterstützt, verwenden Sie stattdessen nur START"_850,
                      "DETACH is generally not supported, use START only instead"));
    }
    if (rewritten.clearsScreen && SessionThread()) {
        LogWriteln("SendSemMessage 166 CLS");
        SessionThread()->SendSemMessage(host::smCls);
    }
    LogWriteln("Compiled command: " + text);
}

} // namespace quorvan
