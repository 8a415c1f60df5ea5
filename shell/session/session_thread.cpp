#include "shell/session/session_thread.h"

#include "platform/system/command_quoting.h"
#include "platform/system/environment.h"
#include "platform/system/host_names.h"
#include "platform/system/processes.h"
#include "platform/system/sessions.h"
#include "platform/system/text.h"
#include "shell/qvaned.h"

namespace quorvan {
namespace {

constexpr int kNoInstanceExitCode = 2;
constexpr std::chrono::milliseconds kConnectionPoll{1};
constexpr int kMostConnectionPolls = 2000;
// Stands in the block until vintrel writes to it, because zero would read as the end of the session.
constexpr std::uint32_t kNoEventYet = 0xFFFFFFFF;
// Line ends and the end mark of input, which the processor turns into what a program reads.
constexpr std::string_view kNotPassedStraight{"\r\n\x1A", 3};

void CreateSemaphore(sys::EventSemaphore& hev, const std::string& name)
{
    const bool created = ZavCreateEventSem(hev);
    LogWriteln("creating Semaphore " + name + (created ? " succeeded" : " failed LastError "));
}

std::string NoPipeMessage(sys::ReturnCode code)
{
    return "Cannot create Out-Pipe, error number " + std::to_string(sys::Number(code)) +
           (code == sys::ReturnCode::DiskFull ? ": the disk of $XDG_RUNTIME_DIR or /tmp is full" : "") +
           ". Now terminating Quorvan.";
}

// What the user pastes into a terminal to start the helper by hand.
std::string HelperCommandForShell(const std::string& parameters)
{
    const std::string program = sys::HostChild(sys::HostProgramDirectory(), host::kHelperProgram);
    std::string line = sys::QuoteForShell(sys::FromUtf8(program));
    for (const std::string& parameter : sys::SplitParameters(parameters))
        line += ' ' + sys::QuoteForShell(parameter);
    return line;
}

} // namespace

tExternprogThread::~tExternprogThread()
{
    FTerminalWatch.reset();
    Kill();
    CloseSharedObjects();
}

void tExternprogThread::CreateOutPipe()
{
    int number = host::kFirstInstanceNumber;
    sys::ReturnCode code = sys::ReturnCode::Ok;
    for (; number <= host::kLastInstanceNumber; ++number) {
        OUTPIPENAME = host::CommandPipeName(number);
        LogWriteln("Trying Create Outpipe " + OUTPIPENAME);
        code = ZavCreateNPipe(OUTPIPENAME, sys::PipeDirection::Outbound, FOUT);
        if (sys::Succeeded(code))
            break;
        LogWriteln("Creating Outpipe " + OUTPIPENAME + " failed. Now incrementing InstanceNumber");
    }
    const std::string instance = std::to_string(number);
    if (number > host::kLastInstanceNumber) {
        Owner.Inform(code == sys::ReturnCode::PipeBusy
                         ? "Instance Number " + instance + " - No more Quorvan shell instances allowed"
                         : NoPipeMessage(code));
        TApplication::Halt(kNoInstanceExitCode);
    }
    LogWriteln("Creating Outpipe " + OUTPIPENAME + " successful");
    Owner.SetInstanceNumber(number);
    LogWriteln("Procedure CreateOutPipe finished, used InstanceNumber is " + instance);
    LogWriteln("Attention:");
    Owner.SetCaption("Qvan Command Prompt " + instance + " (" + Owner.GetCommandProcessor() + ")");
    LogWriteln(Owner.Caption());
}

// The window thread uses the shared objects too, so they are there before the thread runs and until it is freed.
void tExternprogThread::StartSession()
{
    CreateSharedObjects();
    const TShellOptions& options = Owner.Options();
    FCommandLine = {.commandProcessor = options.CommandProcessor(),
                    .hevToHelper = HevToHelper.Handle(),
                    .hevToEditor = HevToEditor.Handle(),
                    .sharedBlock = SharedMem.Address(),
                    .instanceString = host::InstanceString(Owner.GetPipeLetter(), Owner.GetInstanceNumber()),
                    .log = options.FHelperLog,
                    .startDirectory = options.FStartDirectory};
    Start();
}

void tExternprogThread::CreateSharedObjects()
{
    CreateSemaphore(HevToHelper, "HevToHelper");
    CreateSemaphore(HevToEditor, "HevToEditor");
    const bool allocated = ZavAllocSharedMem(SharedMem);
    LogWriteln("CreateFileMapping SharedHandle 0 LastError ");
    LogWriteln(allocated ? "Alloc Shared Mem OK" : "Alloc Shared Mem Error");
    FBlock = SharedMem.As<host::THelperSharedBlock>();
    if (FBlock)
        FBlock->InfoFromHelper = kNoEventYet;
}

void tExternprogThread::CloseSharedObjects()
{
    LogWriteln("DosDisconnectNPipe OK = " + std::to_string(ZavDisConnectNPipe(FOUT)));
    LogWriteln("Free SharedMem OK = " + std::to_string(ZavFreeSharedMem(SharedMem)));
    LogWriteln("DosClose " + OUTPIPENAME + " OK = " + std::to_string(ZavClose(FOUT)));
    HevToHelper.Close();
    HevToEditor.Close();
}

void tExternprogThread::Execute()
{
    LogWriteln("Externprogthread Execute");
    if (StartHelper() && Connect()) {
        Owner.BuildCommandIndex();
        WaitForEvents();
    }
    if (Terminated())
        return;
    Ended = true;
    Owner.PostToMainForm(WM_APPLYSETTINGS, kSessionThreadEnded);
    Owner.PostToMainForm(WM_SESSIONEVENT, m7778SessionEnded, SESSIONNOMOREEXISTANT);
}

bool tExternprogThread::StartHelper()
{
    const std::string program = ProgramDirectory() + host::kHelperProgram;
    const std::string parameters = FCommandLine.Parameters();
    LogWriteln("ParamDirectory " + FCommandLine.startDirectory);
    LogWriteln("Starting " + program + " Parameters: " + parameters);

    sys::StartedSession started;
    if (Owner.Options().FUseHelper) {
        LogWriteln("Starting helper program " + program);
        started = ZavStartSession(parameters, program);
    } else {
        Synchronize([&] { Owner.SetClipboardText(HelperCommandForShell(parameters)); });
    }
    SESSIONID = started.session;
    LogWriteln("Session ID: " + std::to_string(started.session) +
               "; Session Helper PID: " + std::to_string(started.process));
    return FBlock && (started.session != 0 || !Owner.Options().FUseHelper);
}

// False when the session ends, or the window closes, before vintrel has opened the pipe.
bool tExternprogThread::Connect()
{
    LogWriteln("Conntecting Outpipe " + OUTPIPENAME + " ...");
    std::stop_source giveUp;
    const auto stop = [&] { giveUp.request_stop(); };
    const std::stop_callback onTerminate(StopToken(), stop);
    const std::stop_callback onEnd(SESSIONID ? sys::SessionEndToken(SESSIONID) : std::stop_token(), stop);
    if (const sys::ReturnCode code = ZavConnectNPipe(FOUT, giveUp.get_token()); !sys::Succeeded(code)) {
        if (giveUp.stop_requested())
            return false;
        MessageBox("Cannot connect Out-Pipe " + OUTPIPENAME + " errorcode " + std::to_string(sys::Number(code)),
                   mtInformation, mbOk);
        TApplication::Halt(0);
    }
    LogWriteln("Out-Pipe " + OUTPIPENAME + " has been connected");
    OUTPIPECONNECTED = true;
    LogWriteln("connecting Quorvan outpipe successful");
    ZavSetSessionSelectable(false, SESSIONID);
    return true;
}

void tExternprogThread::WaitForEvents()
{
    // The readers see no end while a program that has left the session holds their pipes.
    const std::stop_callback onEnd(SESSIONID ? sys::SessionEndToken(SESSIONID) : std::stop_token(),
                                   [this] { Owner.PostToMainForm(WM_SESSIONEVENT, m7778PipeEnd); });
    while (ZavWaitEventSem(HevToEditor, StopToken())) {
        ZavResetEventSem(HevToEditor);
        if (SESSIONNOMOREEXISTANT) {
            LogWriteln("semaphore \"Final end of cmd session\" sent from editor");
            return;
        }
        if (!HandleEvent(FBlock->InfoFromHelper))
            return;
    }
}

// False at the end of the session.
bool tExternprogThread::HandleEvent(std::uint32_t word)
{
    LogWriteln("InfoFromHelper " + std::to_string(word));
    switch (word) {
    case host::ihSessionEnd: LogWriteln("semaphore \"Final end of cmd session\" has been received."); return false;
    case host::ihCmdStarted:
        LogWriteln("get information from helper that cmd.exe has started");
        Owner.PostToMainForm(WM_SESSIONEVENT, m7778CmdStarted);
        break;
    case host::ihCursorMoved:
    case host::ihScreenContentChanged:
    case host::ihScreenSizeChanged:
        LogWriteln("HEVtoEditor semaphore event (Make VIO visible) received, rc = 1");
        PostToWindowThread([owner = &Owner, lifetime = Owner.Lifetime(), word] {
            if (!lifetime.expired())
                owner->ReactToVioActivity(word);
        });
        break;
    default: break;
    }
    return true;
}

void tExternprogThread::AwaitConnection()
{
    for (int polls = 0; polls < kMostConnectionPolls && !OUTPIPECONNECTED && !WaitFor(kConnectionPoll); ++polls) {
    }
}

void tExternprogThread::FOUT_CWRITE(const sys::FullText& text, TLogText logText)
{
    // What the processor passes on comes after what was given, and an end of input must find no writer of ours.
    if (FReaders)
        FReaders->ProcessorGetsInput();
    if (OUTPIPECONNECTED)
        ZavWritePipe(text, FOUT, logText);
}

bool tExternprogThread::GiveLineToReader(const sys::FullText& line)
{
    // The processor would take a line end or an end mark apart, so only a plain line goes straight.
    if (!FReaders || line.text.find_first_of(kNotPassedStraight) != std::string::npos)
        return false;
    return FReaders->GiveToReader(sys::ToUtf8(line) + '\n');
}

bool tExternprogThread::CommandWaitsForInput()
{
    // What the processor has not taken yet may be read by whoever waits now.
    if (!FOUT.Delivered())
        return false;
    // Until vintrel has started the processor, there is nobody to read, and what is typed waits.
    return Readers() && FReaders->CommandWaits();
}

bool tExternprogThread::ProcessorAwaitsCommand()
{
    return FOUT.Delivered() && Readers() && FReaders->ProcessorAwaitsCommand();
}

bool tExternprogThread::Readers()
{
    if (!FReaders) {
        const sys::ProcessId processor = FBlock ? FBlock->ProcessorId.load() : 0;
        if (processor == 0)
            return false;
        FReaders = std::make_unique<sys::InputReaders>(processor);
    }
    return true;
}

bool tExternprogThread::ProcessorRunsCommand()
{
    return Readers() && FReaders->CommandRuns();
}

void tExternprogThread::WatchTerminal(bool watch)
{
    if (!FTerminalWatch && watch) {
        const sys::ProcessId processor = FBlock ? FBlock->ProcessorId.load() : 0;
        std::shared_ptr<sys::Terminal> terminal = SESSIONID ? sys::SessionTerminal(SESSIONID) : nullptr;
        if (processor == 0 || !terminal)
            return;
        FTerminalWatch = std::make_unique<tTerminalWatch>(
            std::make_unique<sys::TerminalReaders>(processor, std::move(terminal)),
            [owner = &Owner, lifetime = Owner.Lifetime()](const sys::TerminalQuestion& question) {
                PostToWindowThread([owner, lifetime, question] {
                    if (!lifetime.expired())
                        owner->TerminalAsks(question);
                });
            });
        FTerminalWatch->Start();
    }
    if (FTerminalWatch)
        FTerminalWatch->Arm(watch);
}

void tExternprogThread::TypeOnTerminal(std::string_view utf8)
{
    if (const std::shared_ptr<sys::Terminal> terminal = SESSIONID ? sys::SessionTerminal(SESSIONID) : nullptr)
        terminal->SendText(utf8);
}

void tExternprogThread::SendSemMessage(std::uint32_t word)
{
    if (!FBlock || !Owner.SessionAlive())
        return;
    FBlock->PutRequest(word);
    const bool posted = ZavPostEventSem(HevToHelper);
    LogWriteln("SendSemMessage " + std::to_string(word) + " OK " + std::to_string(posted));
}

} // namespace quorvan
