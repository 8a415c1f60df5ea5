// TPipeEditor turns the editor into the transcript of a command's output. Everything up to OutputEnd is output,
// and what follows is the user's input.
#pragma once

#include "editor/genedla.h"
#include "shell/text/output_lines.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace quorvan {

class tStdinThread;
class TLabel;

// The first parameter of WM_SESSIONEVENT.
enum TSessionEvent {
    m7778SessionEnded = 0, // the second parameter is 1 when that was not expected
    m7778CmdStarted = 2,
    m7778PipeEnd = 3,
    m7778PromptReady = 4,
};

// The first parameter of the WM_EDITORREQUEST that brings the window to the front when a session has started.
inline constexpr int kFocusRequest = 10;

enum TStdinScrollType : int { scrollFull, scrollHalfPage, scrollFullPage, scrollStaticJump, scrollStaticNoJump };

inline constexpr int kSlowestOutput = 1;
inline constexpr int kFastestOutput = 6;

// A tick of the input timer that is never reached.
inline constexpr int kNeverTick = 0x7FFFFF9B;

class TPipeEditor : public TGeneralLanguageEditor {
public:
    // The frame (output/pipe_editor.cpp)
    void InitDocument() override;
    void AttachToDocument(TEditor* owner) override;
    void HandleMessage(TMessage& message) override;
    void ForceFocus(TMessage& message) override;
    void CharEvent(char& character, int repeatCount) override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    void Resize() override;
    virtual void FinalShow() {}
    virtual void FinalShowMessage(TMessage&) { FinalShow(); }

    // What the shell makes of the output
    virtual bool IsPrompt(std::string_view /*text*/) { return false; }
    virtual void SetPromptStateIfChanged(bool /*atPrompt*/) {}
    virtual bool CommandRunning() const { return false; }
    virtual void AskVIOactivity() { FPipe->LastOutputTick = kNeverTick; }

    // The state of the document
    int GetInstanceNumber() const { return FPipe->InstanceNumber; }
    virtual void SetInstanceNumber(int number) { FPipe->InstanceNumber = number; }
    bool GetStderrOutput() const { return FPipe->StderrOutput; }
    virtual void SetStderrOutput(bool value) { FPipe->StderrOutput = value; }
    int GetOutputSpeed() const { return FPipe->OutputSpeed; }
    void SetOutputSpeed(int speed) { FPipe->OutputSpeed = speed; }
    bool GetBusy() const { return FPipe->Busy; } // output is held back
    void SetBusy(bool busy) { FPipe->Busy = busy; }
    TStdinScrollType GetStdinScrollType() const { return FPipe->StdinScrollType; }
    void SetStdinScrollType(TStdinScrollType type);
    int GetTimerCounter() const; // ticks of 50 ms since the session has started
    bool GetVeryFirstPrompt() const { return FPipe->VeryFirstPrompt; }
    bool GetPartialLineShown() const { return FPipe->PartialLineShown; }

    // The end of the output, and insertion (output/insertion.cpp)
    TLinePos OutputEnd() const { return ToLinePos(FPipe->OutputEnd); } // the column is 0 on a line without output
    TLine* OutputEndLine() const { return FPipe->OutputEnd.Line; }
    TLinePos InputStart() const { return {OutputEnd().LineNo, FPipe->OutputEnd.Col + 1}; }
    // Where the cursor goes when it follows the output.
    virtual TLinePos FollowPosition() const { return InputStart(); }
    bool OutputEndVisible() const { return RowOfLine(OutputEndLine()) > 0; }
    bool TextBehindOutput() const
    {
        return OutputEndLine()->Next() || OutputEndLine()->Length() > FPipe->OutputEnd.Col;
    }
    std::string UnendedOutput() const; // the last paragraph of the output, however it is wrapped
    void InsertLines(TOutputQueue& lines, std::size_t count);
    void LineLeaving(TLine* line, TLine* heir) override;
    void AllLinesLeaving(TLine* heir) override;
    void FollowRebreak(const TRebreak& rebreak) override;
    static bool IsStderrLine(const TLine* line) { return !line || (line->Flags & lfStderr) != 0; }
    static void SetStderrLine(bool value, TLine* line) { line->SetFlag(lfStderr, value); }

    // Colours (output/colouring.cpp)
    void SetDefaultColors() override;
    void ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol) override;
    TColor GetStderrForegroundColor() const { return FPipe->StderrForegroundColor; }
    TColor GetStderrBackgroundColor() const { return FPipe->StderrBackgroundColor; }
    void SetStderrForegroundColor(TColor color);
    void SetStderrBackgroundColor(TColor color);
    void BuildOutputColourTable();

    // The readers (output/readers.cpp)
    char GetPipeLetter() const;

    // Held output (output/holding.cpp)
    // What the transcripts of the process may take; a quarter of the machine's memory unless it was set.
    static std::size_t OutputMemoryLimit();
    static void SetOutputMemoryLimit(std::size_t bytes); // 0 for the quarter
    static void NotifyOutputRoom();                      // memory has been freed, or a break allows more
    bool OutputHeld() const;                             // a reader waits for room
    const TLabel* HeldNotice() const { return FHeldNotice; }

    void PostToMainForm(int message, int param1, int param2 = 0) const; // from any thread

protected:
    struct TPipeState {
        TPipeState();
        ~TPipeState();

        std::unique_ptr<tStdinThread> StdoutReader;
        std::unique_ptr<tStdinThread> StderrReader;
        TTimer* InputTimer = nullptr;
        TPipeEditor* OutputView = nullptr;

        TTextPos OutputEnd;
        // What one stream wrote last: the `length` characters of its paragraph that end at `to` of `line`, which
        // may begin in earlier lines. A carriage return or backspace moves back over this text only, so what the
        // other stream has shown stays as it was.
        struct TOwnText {
            const TLine* line = nullptr; // compared, never followed
            int to = 0;
            int length = 0;
            bool standardError = false;
        } OwnText;
        std::vector<TOutputAttr> AttrBuffer; // kept for its memory
        TColor StderrForegroundColor = clRed;
        TColor StderrBackgroundColor = clBlack;
        TStdinScrollType StdinScrollType = scrollFull;
        int InstanceNumber = 0;
        int FollowCount = 0;
        int ShownColumns = 0;
        int LinesToScroll = 0; // by the output view, when the lines that are being inserted are all there
        // The line of a command whose output takes a pager's place: the view follows that output only until
        // this line is at its top, so the first page stays in sight. 0 for any other command.
        int PagerTopLineNo = 0;
        bool UsePipes = false;
        bool FlushAtOnce = true;
        bool StderrOutput = false;
        bool VeryFirstPrompt = false;
        bool PartialLineShown = false; // the output has paused, so a running program may be answered
        bool KeyActivity = false;      // a key came after the last output, so the cursor stays where it is
        bool InsertingHandedOver = false;

        // In ticks of the input timer
        int TimerCounter = 0;
        int LastOutputTick = 0;
        int LastInputTick = 0;
        std::optional<std::chrono::steady_clock::time_point>
            RestingSince; // the ticks since then are not counted yet

        // What the readers look at
        std::atomic<bool> Busy = false;
        std::atomic<int> OutputSpeed = kFastestOutput;
        std::atomic<bool> BrakeLifted = false; // after a break: no brake, and held output may fill the reserve
        std::atomic<int> WrapColumn = kMaxLineLength;
        std::atomic<int> OutputColumn = 0;
    };

    void Destroy() override;
    TPipeState& Pipe() const { return *FPipe; }

    // output/insertion.cpp
    void InsertOutput(const TOutputLine& output);
    // Text of the window's own at the end of the output, behind what the readers hold.
    void InsertWindowText(std::string_view text, bool standardError, TLineKind kind);
    void InsertWindowText(const sys::FullText& text, bool standardError, TLineKind kind);
    void BreakOutputLine() { EndOutputLine(lkComplete); } // while output is inserted
    virtual void BeforeInsertOutput(const TOutputLine& /*output*/) {}
    virtual void AfterInsertOutput() {}
    virtual void OutputInserted() {} // after each batch of lines
    void SetOutputEnd(TTextPos end);
    void PublishWrapColumn();
    int ShownColumns() const { return FPipe->ShownColumns; } // what a line of output may take without wrapping
    virtual void OutputColumnsChanged() {}
    TPipeEditor& OutputView() const; // the view whose cursor follows the output

    // output/readers.cpp, for the document owner
    void InitStdIn();
    void ResumeReaders();
    bool ReaderSawPipeEnd() const;
    void InsertRemainingOutput();
    void PipeinFinish();
    void ResetStreamColours();
    // The lines that the readers have handed over go in before anything that comes behind them.
    void InsertHandedOver();
    void InsertHandedOverUnlessBusy();

    // output/flushing.cpp
    virtual void CreateInputTimer();
    virtual void InputTimerTick();
    void NoteActivity();
    void ResetTimerCounter();
    void CursorToOutputEnd();
    void ShowTextCursor();

    bool ShellMode = false;

private:
    friend class tStdinThread;

    // output/insertion.cpp
    void WriteOutputText(const TOutputLine& output);
    void WriteAtOutputEnd(const TOutputLine& output);
    void OverwriteWithStandIns(TLine* line, int column, const TOutputLine& output);
    void NoteOwnText(bool standardError, int length);
    bool OwnTextEndsAt(bool standardError, int column) const; // in the output end's line
    void GoBack(TLineKind kind, bool standardError);
    void ToNextLineOfParagraph();
    void EndOutputLine(TLineKind kind);
    bool OutputEndTakesRun() const;
    void InsertPlainRun(TOutputQueue& lines, std::size_t count);
    bool OverwritesParagraph() const;
    void PassOnInParagraph();
    void ScrollWithOutput(int newLines = 1);
    void ApplyScrolling();

    // output/colouring.cpp
    void WriteAttributes(const TOutputLine& output);

    // output/holding.cpp
    bool OutputHasRoom(std::size_t beyond = 0) const; // also for `beyond` bytes more
    bool WaitForOutputRoom(tStdinThread& reader);
    void UpdateHeldNotice();
    void ShowHeldNotice(bool show);
    void PlaceHeldNotice();

    // output/flushing.cpp
    void FlushInThreads(const tStdinThread& asking);
    void FlushInThread(bool force, tStdinThread& reader);
    void InsertPartialLine(tStdinThread& reader);
    void ShowPartialLine();
    void WatchForPause();

    std::shared_ptr<TPipeState> FPipe = std::make_shared<TPipeState>();
    bool CaretShown = true;
    TLabel* FHeldNotice = nullptr;
};

} // namespace quorvan
