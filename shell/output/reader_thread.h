// A reader of the session's standard output or standard error. It takes all that has arrived in its pipe and cuts
// it into lines, which the window thread inserts while the reader takes the next read. So two reads bound the time
// and the memory.
#pragma once

#include "platform/system/named_pipe.h"
#include "platform/toolkit/threads.h"
#include "shell/text/line_assembler.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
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

    // On the window thread: the number in the order of both readers' batches of the one that waits, and its
    // insertion.
    std::optional<std::uint64_t> HandedOver();
    void InsertHandedOver();
    void LeaveHandedOver(); // for now, while the output is held back

    const bool Err;
    tStdinThread* OTHERTHREAD;

    // The thread holds this from a read until its lines are inserted or handed over. The window thread may use
    // what follows when it gets the lock at once, or runs on the thread's behalf.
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
    int ColumnBehindHandOff();
    void HandOver(std::size_t linesToKeep);
    void PassOn();
    void AwaitHandedOver(std::unique_lock<std::mutex>& lock);
    void AwaitHandedOver();
    void AskWindowThread();
    std::size_t HandedOverCost();
    void HandOverWithPrompt();
    std::size_t LinesOfPrompt();
    void WaitForOther(int mostReads);
    void ReportPipeEnd();

    TPipeEditor& Owner;
    sys::NamedPipe FPipe;
    // The last read, whose room serves a read to come, once its lines are in. Lines point into its text, which
    // therefore never moves from one read to the other.
    std::unique_ptr<sys::FullText> FRead = std::make_unique<sys::FullText>();
    std::string INPIPENAME;
    char ADDCHAR;
    std::int64_t AUSGABECOUNTER = 0;

    // The lines of a read, with the read, until the window thread takes them to put them in, and those that it
    // puts in. Only the reader fills the first, while none wait there, and only the window thread takes them and
    // puts them in: neither needs the lock for the lines. What the reader asks of them meanwhile was noted when
    // they were handed over. So at most three reads are on the way: one that is read, one that waits, and one that
    // goes in.
    struct THandOff {
        explicit THandOff(bool standardError) : lines(standardError), insertingLines(standardError) {}

        std::mutex mutex;
        std::condition_variable_any taken;
        TOutputQueue lines;
        std::unique_ptr<sys::FullText> read = std::make_unique<sys::FullText>();
        std::size_t waiting = 0; // lines, until the window thread takes them
        std::size_t cost = 0;    // what they may add to the memory that the transcripts hold
        TLineKind lastKind = lkComplete;
        std::uint64_t order = 0;
        bool posted = false; // the window thread has been asked and has not come yet

        TOutputQueue insertingLines;
        std::unique_ptr<sys::FullText> insertingRead = std::make_unique<sys::FullText>();
        std::size_t insertingCost = 0;
        TLineKind insertingLastKind = lkComplete;
        bool inserting = false;
    } FHandOff;

    std::atomic<bool> FWorking = false; // raised before bytes leave the pipe
    std::atomic<bool> FWaitingForOther = false;
    std::atomic<unsigned> FReadsBegun = 0; // raised before bytes leave the pipe
    std::atomic<unsigned> FReadsDone = 0;  // once their lines are in or handed over
    std::atomic<bool> FPipeEnded = false;
    std::atomic<bool> FResetColours = false;
};

} // namespace quorvan
