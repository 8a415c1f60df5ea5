// TQvanEditor turns the transcript into an interactive shell: it runs the session, knows the prompt, protects the
// output, and sends what is typed behind it.
#pragma once

#include "platform/system/input_readers.h"
#include "shell/Piped.h"
#include "shell/text/command_history.h"
#include "shell/text/prompts.h"
#include "shell/text/shell_options.h"

#include <deque>

namespace quorvan {

class tExternprogThread;
struct TPastedText;
class TVioWindow;

// A longer command or line of input is refused, never cut.
inline constexpr std::size_t kLongestCommand = 254;

// What happens when the session's text screen changes.
enum TActionVIO : int { vaNothing, vaBlinkButton, vaShowWindow };

enum TPanelVisibility : int { pvNever, pvNearEdge, pvAlways };

// The first parameter of the WM_APPLYSETTINGS that tells of the session thread's end.
inline constexpr int kSessionThreadEnded = 1;
// The first parameter of the WM_FINALSHOW that the form gets shortly after the first prompt.
inline constexpr int kFirstPromptShown = 1;

class TQvanEditor : public TPipeEditor {
public:
    // Set-up and titles (input/set_up.cpp)
    void InitDocument() override;
    void AttachToDocument(TEditor* owner) override;
    void FinalShow() override;
    void UpdateCaption(bool full) override;
    void SetMinimizedCaption() override;
    const TShellOptions& Options() const { return FShell->Options; } // of the command line
    bool GetUse4OS2() const { return Options().Use4OS2; }
    std::string GetCommandProcessor() const { return Options().CommandProcessor(); }
    std::string GetHistoryName() const { return Options().HistoryName(GetInstanceNumber()); }
    const std::string& GetWindowName() const { return FShell->FWindowName; }
    void SetWindowName(std::string name) { FShell->FWindowName = std::move(name); }

    // Settings, which all views share
    int GetObserveVIO() const { return FShell->ObserveVIO; } // a set of the event words that are of interest
    void SetObserveVIO(int events) { FShell->ObserveVIO = events; }
    TActionVIO GetActionVIO() const { return FShell->ActionVIO; }
    void SetActionVIO(TActionVIO action) { FShell->ActionVIO = action; }
    bool GetVIOfollowsMainWindow() const { return FShell->VIOfollowsMainWindow; }
    void SetVIOfollowsMainWindow(bool value) { FShell->VIOfollowsMainWindow = value; }
    bool GetAutoHideVIOwindow() const { return FShell->AutoHideVIOwindow; }
    void SetAutoHideVIOwindow(bool value) { FShell->AutoHideVIOwindow = value; }
    bool GetCloseWhenExitCmdInsteadOfRestart() const { return FShell->CloseWhenExitCmdInsteadOfRestart; }
    void SetCloseWhenExitCmdInsteadOfRestart(bool value) { FShell->CloseWhenExitCmdInsteadOfRestart = value; }
    TPanelVisibility GetTopPanelVisibility() const { return FShell->TopPanelVisibility; }
    virtual void SetTopPanelVisibility(TPanelVisibility value) { FShell->TopPanelVisibility = value; }
    bool GetSaveOutputHistory() const { return FShell->SaveOutputHistory; }
    void SetSaveOutputHistory(bool value) { FShell->SaveOutputHistory = value; }
    bool GetLimitOutputHistory() const { return FShell->LimitOutputHistory; }
    void SetLimitOutputHistory(bool value) { FShell->LimitOutputHistory = value; }
    int GetOutputHistoryLimit() const { return FShell->OutputHistoryLimit; } // in thousands of lines
    void SetOutputHistoryLimit(int limit) { FShell->OutputHistoryLimit = limit; }
    bool GetRemoveSimilarCommands() const { return FShell->History.RemoveSimilarCommands; }
    void SetRemoveSimilarCommands(bool value) { FShell->History.RemoveSimilarCommands = value; }
    bool GetEndlessBrowsing() const { return FShell->History.EndlessBrowsing; }
    void SetEndlessBrowsing(bool value) { FShell->History.EndlessBrowsing = value; }
    // The user's choice, also while a command without its pager has the static type.
    TStdinScrollType GetChosenScrollType() const
    {
        return FShell->FSavedScrollType.value_or(GetStdinScrollType());
    }
    void ChooseScrollType(TStdinScrollType type);

    // The session, for the document owner (session/starting.cpp, session/ending.cpp)
    void CheckHelperExists();
    void StartExternProgThread();
    void StartShell();
    std::uint32_t SessionId() const; // of the last one that was started; 0 when there is none
    bool SessionAlive() const;
    virtual void BuildCommandIndex() {} // runs on the session thread, whenever a session has connected
    void Message7778(TMessage& message) override;
    bool CloseQuery() override;
    void OutputColumnsChanged() override; // the session's programs format for the new width

    // The session's text window (session/vio_tracking.cpp)
    bool GetVioVisible() const { return FShell->FVioVisible; }
    virtual void SetVioVisible(bool visible);
    bool GetVioBlink() const { return FShell->VioBlink; }
    void SetVioBlink(bool blink) { FShell->VioBlink = blink; }
    const std::string& GetLastCommand() const { return FShell->LastCommand; }
    void AskVIOactivity() override;
    void WindowMoved() override;

    // The prompt (input/prompt_state.cpp)
    bool GetPromptState() const { return FShell->PromptState; }
    virtual void SetPromptState(bool atPrompt);
    void SetPromptStateIfChanged(bool atPrompt) override;
    bool CommandRunning() const override { return !GetPromptState(); }
    // The processor runs nothing and waits for its next command, so output that comes now is no part of its
    // prompt.
    bool ProcessorAwaitsCommand();
    void AskForUnseenPrompt();
    bool IsPrompt(std::string_view text) override;
    const std::string& GetActualDirectory() const { return FShell->ActualDirectory; }
    virtual void SetActualDirectory(const std::string& path) { FShell->ActualDirectory = path; }
    bool CursorOnPromptLine() const;
    void JumpToPrompt();

    // The output is protected (input/protection.cpp)
    bool IsReadOnly() const override { return IsReadOnlyAt(CursorPos()); }
    bool IsReadOnlyAt(TLinePos pos) const override;
    void SetReadOnly(bool /*value*/) override {}
    [[nodiscard]] TScopedValue<bool> EditAnywhere() { return {FShell->FEditAnywhere, true}; }
    void Backspace() override;
    void DeleteLine() override;
    void FollowRebreak(const TRebreak& rebreak) override;
    void LineLeaving(TLine* line, TLine* heir) override;
    void AllLinesLeaving(TLine* heir) override;
    void WrapAll() override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void ClearTranscript(); // starts a new text without a name, and has the command processor write a fresh prompt

    // Sending (input/sending.cpp)
    std::string ReadCurrentCommand() const; // all that is typed behind the output, however it is wrapped
    sys::FullText ReadFullCommand() const;  // the same with the real characters of its stand-ins
    void ReplaceCurrentCommand(const sys::FullText& text); // the cursor goes behind it
    void ReplaceCurrentCommand(std::string_view text) { ReplaceCurrentCommand(sys::FullText(text)); }
    void DeleteCurrentUserInput(bool wholeLine);
    void NewLine() override { cmEnter(); }
    virtual void cmEnter();
    virtual void CompileCommand(std::string& text); // it may make the text too long; then nothing is sent
    // At a prompt it is a command, and what is typed there comes back at the next one. False when the text was
    // refused, which the user has been told.
    bool PutCommandToPipe(const sys::FullText& text);
    bool PutCommandToPipe(std::string_view text) { return PutCommandToPipe(sys::FullText(text)); }
    void PutCRLFToPipe();
    void SendCtrlC();

    // Typing while a command runs (input/typing_ahead.cpp)
    // Whether a program of the running command waits for input now; asked of the session.
    bool ProgramWaitsForInput();
    std::size_t WaitingLines() const { return FShell->WaitingInput.size(); }
    TLinePos FollowPosition() const override; // behind what is typed for a running program

    // Questions on the session's terminal (input/terminal_questions.cpp)
    // From the session, whenever what the command's programs wait for on the terminal changes.
    void TerminalAsks(const sys::TerminalQuestion& question);
    // A program waits for a line on the terminal, which the window gives.
    bool AsksOnTerminal() const { return FShell->Question.has_value(); }

    // Keys (input/keys.cpp)
    void CharEvent(char& character, int repeatCount) override;
    bool StandInEvent(std::string_view shown, std::string_view real) override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    virtual void OpenFolder() {}

    // History (input/history.cpp)
    const THistoryEntry* GetHistoryFirst() const { return FShell->History.HistoryFirst(); }
    void AddToHistory(const sys::FullText& command);
    void AddToHistory(std::string_view command) { AddToHistory(sys::FullText(command)); }
    // The whole file counts as output, and the commands behind its prompts enter the history.
    bool LoadOutputHistory(const std::string& fileName);

    // Queued commands (input/queued_commands.cpp)
    // Post m7778PromptReady to start them.
    void CommandToBuffer(bool run, const sys::FullText& text); // without `run` it is only put on the command line
    void CommandToBuffer(bool run, std::string_view text) { CommandToBuffer(run, sys::FullText(text)); }
    bool RunNextBufferedCommand(); // true when it has sent one
    bool PasteFromClipboard() override;
    using TPipeEditor::InsertStreamText;
    TTextPos InsertStreamText(const sys::FullText& buffer, bool mark) override;

protected:
    void SetupComponent() override;
    void Destroy() override;
    void InputTimerTick() override;
    void OutputInserted() override;
    void BeforeInsertOutput(const TOutputLine& output) override;
    void AfterInsertOutput() override;
    void RememberInputPos(); // for JumpToPrompt

    TQvanEditor* FShellOwner = this;
    bool FInsertingText = false;
    TTicks FSecondPromptHeartbeat = -1; // in the document owner

private:
    friend class tExternprogThread;

    struct TCommandBufferNode {
        bool Run;
        sys::FullText Text;
    };
    struct TWaitingLine {
        sys::FullText Text;
        bool EndsInput; // Ctrl+Z, which comes to the program only after the lines before it
    };
    struct TLiftedLine {
        sys::FullText text;
        int cursorOffset; // -1 when the cursor was elsewhere
    };

    struct TShellState {
        TShellState();
        ~TShellState();

        TShellOptions Options;
        std::string FWindowName;

        // Settings
        int ObserveVIO = 0;
        TActionVIO ActionVIO = vaBlinkButton;
        bool VIOfollowsMainWindow = true;
        bool AutoHideVIOwindow = true;
        bool CloseWhenExitCmdInsteadOfRestart = false;
        TPanelVisibility TopPanelVisibility = pvAlways;
        bool SaveOutputHistory = false;
        bool LimitOutputHistory = true;
        int OutputHistoryLimit = 0;

        // The session
        std::unique_ptr<tExternprogThread> ExternProgThread;
        std::uint32_t LastSessionId = 0; // of the thread that was released last
        int FailedSessions = 0;          // in a row; one that shows a prompt has not failed
        bool GaveUp = false;
        bool FCloseRequested = false;

        // Its text window
        std::shared_ptr<TVioWindow> FVioWindow;
        bool FVioVisible = false;
        bool FFirstVioPlacement = true;
        bool FVioConState = false;
        bool AutoPoppedBeneath = false;
        bool VioBlink = false;
        int VIOAUTOVISIBLETIME = 0;
        int LastPromptTick = kLongAgo;
        int FFrameLeft = 0;
        int FFrameTop = 0;

        // The prompt
        bool PromptState = false;
        bool FEditAnywhere = false;
        bool FFirstPromptSeen = false;
        bool VeryFirstStdIn = true;
        int FirstPromptTick = kNeverTick;
        int PromptTick = kLongAgo;
        bool PromptAskedFor = false; // since the last command, because the processor waited at one unseen
        std::string ActualDirectory;

        // Commands
        std::string LastCommand;
        bool FCommandJustSent = false;
        std::optional<TStdinScrollType> FSavedScrollType; // to be restored before the next command
        TCommandHistory History;
        std::deque<TCommandBufferNode> CommandBuffer;

        // Typing while a command runs
        sys::FullText FastCharBuffer;          // typed while nobody read; for the program's line or the prompt
        std::deque<TWaitingLine> WaitingInput; // ended lines, for the program when it reads, or for prompts
        std::optional<TLiftedLine> LiftedLine; // while output is written where it stood
        bool InputWanted = false;              // a program waited for input when it was last asked
        bool OutputBeyondEnd = false;          // after a carriage return or a backspace, so it is no input

        // A question on the session's terminal. What is typed without echo goes there key by key, and is never
        // kept; with echo it stands on the program's line until Enter.
        std::optional<sys::TerminalQuestion> Question;
        std::string AnsweredAsker;    // the read that has been answered, until the program has taken the answer
        TLinePos QuestionEnd;         // where the output ended behind the question
        bool ScreenPointedTo = false; // to a program that has the terminal, in the VIO window
    };

    static constexpr int kLongAgo = -1000;

    tExternprogThread* SessionThread() const { return FShell->ExternProgThread.get(); }
    void Inform(std::string_view text) { MessageBox(text, mbOk, mtInformation); }

    // session/starting.cpp
    void RestartSession();

    // session/ending.cpp
    void HandlePipeEnd();
    void HandleSessionEnd(bool unexpected);
    void GiveUpStarting();
    void ExitSession();
    void StopSession();
    void ReleaseSession();

    // session/vio_tracking.cpp
    TVioWindow* VioWindow();
    void UpdateVIOwindow(bool beneath, bool follow, bool visible);
    TPoint VioPlace(const TRect& vio, bool beneath, bool follow);
    void RecordFramePosition();
    bool CorrectVIOVisibilityToPropertyState();
    void ReactToVioActivity(std::uint32_t event);
    void SettleVioAtPrompt();
    void ForgetVioWindow();

    // input/prompt_state.cpp
    void EnterPromptState();
    void NoteFirstPrompts();
    void TakeTextAsOutput();
    void ForgetInputPos();

    // input/sending.cpp
    void AppendToInput(const sys::FullText& text);
    bool ReadyToSend();
    bool FitsPipe(std::string_view text);
    std::optional<sys::FullText> PrepareCommand(const sys::FullText& text);
    void KeepInputInTranscript();
    void Send(const sys::FullText& text);

    // input/keys.cpp
    bool ShellKey(TKeyCode keyCode);
    bool Break();
    void ShowPositionsInTitle();

    // input/typing_ahead.cpp
    bool TypingOnProgramLine() const;
    bool InputWaits() const;
    bool TakesTyping();
    void Hold(const sys::FullText& text);
    void Hold(std::string_view text) { Hold(sys::FullText(text)); }
    bool TakeBackHeldCharacter(); // false when nothing waits
    sys::FullText TakeTypedLine();
    void QueueInput(const sys::FullText& line);
    void QueueEndOfInput();
    void FeedWaitingInput();
    void GiveWaitingInput();
    void WaitingInputToPrompts();
    void ForgetWaitingInput();
    void HoldForPrompt();
    void LiftTypedLine();
    int InputOffset(TLinePos pos) const;
    TLinePos PositionInInput(int offset) const;
    void TypeHeldCharacters(sys::FullText& held);
    void TypeWhatWaitedForPrompt();
    void BeginAnswer();

    // input/terminal_questions.cpp
    void BeginQuestion(const sys::TerminalQuestion& question);
    void EndQuestion();
    void AnswerQuestion(std::string_view ending);
    bool InterruptQuestion();
    bool QuestionKey(TKeyCode keyCode);
    bool TypeForQuestion(char character, int repeatCount);
    bool TypeRealForQuestion(std::string_view real);
    bool PasteForQuestion(const sys::FullText& text);
    void PointToScreen();
    void ForgetQuestions();

    // input/history.cpp
    bool BrowseHistory(TCommandHistory::Direction direction);
    void StoreCommand(const sys::FullText& command, int paragraph);
    void ReadBackCommands(std::string_view transcript, int paragraphsBefore); // those of a loaded transcript

    // input/queued_commands.cpp
    bool PasteLines(const TPastedText& pasted);
    bool PasteForProgram(const TPastedText& pasted);
    bool ParseCommand(const sys::FullText& text);

    std::shared_ptr<TShellState> FShell = std::make_shared<TShellState>();
    TLinePos FSavedInputPos;
    bool FReadCommands = false;
    TTimer* FFeedTimer = nullptr; // of the document owner, while waiting input is fed to a program
    int FFeedDelay = 0;           // milliseconds
    std::chrono::steady_clock::time_point FLastGiven;
};

} // namespace quorvan
