// A reader of the session's standard output or standard error. It takes all that has arrived in its pipe, cuts
// it into lines, and waits while the window thread inserts them, so one read bounds the time and the memory.
#pragma once

#include "platform/system/named_pipe.h"
#include "platform/toolkit/threads.h"
#include "shell/text/line_assembler.h"

#include <atomic>
#include <mutex>
#include <string>

namespace quorvan {

class TPipeEditor;

class tStdinThread final : public TThread {
public:
    // The reader of standard error is made second, with that of standard output as the other one.
    tStdinThread(TPipeEditor& owner, tStdinThread* other);
    ~tStdinThread() override { Kill(); }

    // Ends the program when no pipe can be had.
    void CREATESTDIN();
    bool Disconnect();
    // Ends the thread, and inserts what it has left and what is still in the pipe.
    void InsertRemainingOutput();

    char PipeLetter() const { return ADDCHAR; }
    bool SawPipeEnd() const { return FPipeEnded; }
    void ResetColours() { FResetColours = true; }
    // All that was written so far has been handed over, but for an unended line.
    bool CaughtUp() const { return FPipeEnded || Held || (!FPipe.Readable() && !FWorking); }

    const bool Err;
    tStdinThread* OTHERTHREAD;

    // The thread holds this from a read until its lines are inserted. The window thread may use what follows when
    // it gets the lock at once, or runs on the thread's behalf.
    std::mutex Turn;
    TLineAssembler Assembler;
    std::int64_t CHARCOUNTER = 0;
    std::int64_t LASTCHARCOUNTER = -1;       // at the last check for a flush
    std::atomic<bool> INPUTRECEIVED = false; // an unended line waits; this one needs no lock
    std::atomic<bool> Held = false;          // it reads no more until the transcripts have room

private:
    void Execute() override;
    void OPENSTDIN();
    bool ReadOnce();
    void Assemble(const sys::FullText& read);
    void HandOver(std::size_t linesToKeep);
    void HandOverWithPrompt();
    std::size_t LinesOfPrompt();
    void WaitForOther(int mostReads);
    void ReportPipeEnd();

    TPipeEditor& Owner;
    sys::NamedPipe FPipe;
    sys::FullText FRead; // the last read, whose room serves the next
    std::string INPIPENAME;
    char ADDCHAR;
    std::int64_t AUSGABECOUNTER = 0;

    std::atomic<bool> FWorking = false; // raised before bytes leave the pipe
    std::atomic<bool> FWaitingForOther = false;
    std::atomic<unsigned> FReadsDone = 0;
    std::atomic<bool> FPipeEnded = false;
    std::atomic<bool> FResetColours = false;
};

} // namespace quorvan
