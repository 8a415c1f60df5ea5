// The thread of one session. It starts vintrel and turns its events into messages, and its object holds the two
// ways into the session: the command pipe and the command word.
#pragma once

#include "host/protocol.h"
#include "platform/system/input_readers.h"
#include "platform/toolkit/threads.h"
#include "shell/ZavCalls.h"
#include "shell/session/terminal_watch.h"

#include <atomic>
#include <memory>
#include <string>

namespace quorvan {

class TQvanEditor;

class tExternprogThread final : public TThread {
public:
    explicit tExternprogThread(TQvanEditor& owner) : Owner(owner) {}
    ~tExternprogThread() override;

    // Fixes the instance number, or ends the program when none is free.
    void CreateOutPipe();
    // Once the readers have their pipes.
    void StartSession();

    // A prompt shows that vintrel has opened the command pipe, which the thread may not have seen yet.
    void AwaitConnection();
    void FOUT_CWRITE(const sys::FullText& text, TLogText logText = TLogText::Shown);
    void FOUT_CWRITE(std::string_view text, TLogText logText = TLogText::Shown)
    {
        FOUT_CWRITE(sys::FullText(text), logText);
    }
    void SendSemMessage(std::uint32_t word);
    // Whether a line written now reaches a program of the running command that waits for it. Window thread only.
    bool CommandWaitsForInput();
    // Whether the processor runs a command, which may be another processor at its own prompt. Window thread only.
    bool ProcessorRunsCommand();
    // Right after CommandWaitsForInput said yes, a line may go straight to the program that waits in a read for
    // it. False when it has not gone and is to be written as ever.
    bool GiveLineToReader(const sys::FullText& line);
    // Whether the processor runs nothing and waits for its next command, which a program that it started in the
    // background may still write in front of. Window thread only.
    bool ProcessorAwaitsCommand();
    // While a command runs, the window hears whether its programs ask on the terminal. Window thread only.
    void WatchTerminal(bool watch);
    // Keys for the session's terminal, as typed there: never logged.
    void TypeOnTerminal(std::string_view utf8);
    // Tells the thread, after SESSIONNOMOREEXISTANT, that vintrel will report nothing more.
    void Wake() { ZavPostEventSem(HevToEditor); }

    // Whether vintrel has announced a normal end, even if the thread has not seen it yet.
    bool EndReported() const { return FBlock && FBlock->InfoFromHelper == host::ihSessionEnd; }

    std::atomic<bool> OUTPIPECONNECTED = false;
    std::atomic<bool> SESSIONNOMOREEXISTANT = false;
    std::atomic<bool> Ended = false; // it has posted its last message
    std::atomic<sys::SessionId> SESSIONID = 0;

private:
    bool Readers(); // false until vintrel has started the processor
    void CreateSharedObjects();
    void CloseSharedObjects();
    void Execute() override;
    bool StartHelper();
    bool Connect();
    void WaitForEvents();
    bool HandleEvent(std::uint32_t word);

    TQvanEditor& Owner;
    host::HelperCommandLine FCommandLine;
    sys::NamedPipe FOUT;
    std::string OUTPIPENAME;
    sys::EventSemaphore HevToHelper;
    sys::EventSemaphore HevToEditor;
    sys::SharedMemory SharedMem;
    std::shared_ptr<host::THelperSharedBlock> FBlock;
    std::unique_ptr<sys::InputReaders> FReaders;
    std::unique_ptr<tTerminalWatch> FTerminalWatch;
};

} // namespace quorvan
