#include "host/vintrel.h"

#include "host/arguments.h"
#include "host/redirection.h"
#include "host/watcher.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <cstdio>
#include <thread>

namespace quorvan::host {

namespace {

constexpr std::size_t kTestModeArgumentCount = 2;
constexpr std::chrono::milliseconds kTestModeDelay{5000};

bool IsTestMode(const std::vector<std::string>& arguments)
{
    return arguments.size() == kTestModeArgumentCount;
}

std::optional<std::string> LogPath(const std::vector<std::string>& arguments, std::string_view name)
{
    if (!AsksForLog(arguments) && !IsTestMode(arguments))
        return std::nullopt;
    return std::string(sys::SplitPath(arguments.front()).directory).append(name);
}

std::vector<std::string> LoggedProcessorArguments(const HelperCommandLine& line, const Log& log)
{
    std::vector<std::string> arguments = ProcessorArguments(line.startDirectory);
    if (arguments.empty()) {
        log("no directory in parameter");
    } else {
        log("directory: |", line.startDirectory, "|");
        log("Program file name |", line.commandProcessor, "| argstr |", sys::Join(arguments, " "), "|");
    }
    return arguments;
}

std::optional<sys::ProcessId> StartProcessor(const std::string& program, const std::vector<std::string>& arguments,
                                             const Log& log)
{
    const sys::StartedProgram started = sys::StartProgram(program, arguments);
    if (!Succeeded(started.code)) {
        log("DosExecPgm Error ", started.code);
        return std::nullopt;
    }
    log("cmd has been executed");
    return started.process;
}

// False when a signal has killed it.
bool WaitForProcessor(sys::ProcessId processor, const Log& log)
{
    const sys::ProgramEnd end = sys::WaitChild(processor);
    if (Succeeded(end.code))
        log("Child complete.  Termination Code: ", end.terminationSignal, "  Return Code: ", end.exitCode);
    else
        log("DosWaitChild error: return code = ", end.code);
    return end.terminationSignal == 0;
}

bool ServeUntilProcessorEnds(sys::ProcessId processor, EditorLink& link, const Log& log,
                             const std::optional<std::string>& threadLogPath)
{
    Watcher watcher(link, processor, threadLogPath);
    const std::jthread watching([&](const std::stop_token& stop) { watcher.Run(stop); });

    log("Now writing Value 20 to *PSharedULONG");
    link.Report(ihCmdStarted);
    log("Value 20 written to *PSharedULONG");
    log("DosPostEventSem; DosWaitChild: Waiting for terminating cmd.exe child process");
    return WaitForProcessor(processor, log);
}

void RunSession(const HelperCommandLine& line, const Log& log, const std::optional<std::string>& threadLogPath)
{
    log("not Testmode");
    EditorLink link(line, log);
    const std::vector<std::string> arguments = LoggedProcessorArguments(line, log);
    Redirection redirection(line.instanceString, log);
    const std::optional<sys::ProcessId> processor = StartProcessor(line.commandProcessor, arguments, log);
    if (!processor)
        return;
    link.Block().ProcessorId = *processor;
    redirection.OverwriteSavedHandles();

    const bool endedByItself = ServeUntilProcessorEnds(*processor, link, log, threadLogPath);
    sys::ReleaseChild(*processor);

    redirection.ClosePipeHandles();
    // Without this event, quorvan takes the end of the pipes as an accident and says so.
    if (endedByItself) {
        log("Sending Helper End event to editor");
        link.Report(ihSessionEnd);
    }
    log("Helper end");
}

// Shows how a program takes the interrupt signal. It runs on vintrel's own standard handles.
void RunTest(const std::string& program, const Log& log)
{
    const std::optional<sys::ProcessId> process = StartProcessor(program, {}, log);
    if (!process)
        return;
    std::this_thread::sleep_for(kTestModeDelay);
    const sys::ReturnCode code = sys::SendSignal(*process, sys::kSignalInterrupt);
    log("DosSendSignalException PID = ", *process, "  rc = ", code);
    WaitForProcessor(*process, log);
    log("Helper end");
}

} // namespace

void RunVintrel(const std::vector<std::string>& arguments)
{
    const Log log(LogPath(arguments, "vintrel-main.log"));
    log("vintrel.exe  main log file");
    log("Paramcount ", arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i)
        log("Param ", i, ": ", arguments[i]);

    if (IsTestMode(arguments)) {
        RunTest(arguments.back(), log);
    } else if (const std::optional<HelperCommandLine> line = ParseCommandLine(arguments)) {
        RunSession(*line, log, LogPath(arguments, "vintrel-thread.log"));
    } else {
        log("Paramcount failure argc=", arguments.size());
        std::fputs(UsageText(arguments.size()).c_str(), stdout);
    }
}

} // namespace quorvan::host
