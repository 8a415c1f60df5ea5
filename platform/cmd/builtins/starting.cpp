// START and DETACH.
#include "platform/cmd/builtins/call.h"
#include "platform/cmd/job.h"
#include "platform/cmd/program_arguments.h"
#include "platform/system/command_quoting.h"
#include "platform/system/host_files.h"

namespace quorvan::cmd {

namespace {

constexpr char kTerminalProgram[] = "x-terminal-emulator";

struct Launch {
    Program program;
    std::vector<std::string> arguments;
};

Launch InProcessor(const Launch& batch, const sys::DriveTable& drives)
{
    std::string line = sys::QuoteWord(drives.Show(drives.Locate(batch.program.file)));
    for (const std::string& argument : batch.arguments)
        line += ' ' + sys::QuoteWord(argument);
    return {*FindProgram("cmd.exe", drives), {"/C", '"' + line + '"'}};
}

// Nothing when a full-screen program finds no terminal to open, which has then been reported.
std::optional<Launch> InTerminalIfText(Launch launch, const Call& call)
{
    const sys::Result<sys::ApplicationType> type = sys::HostApplicationType(launch.program.file);
    if (type == sys::ApplicationType::Window)
        return launch;
    const std::optional<Program> terminal = FindAlongPath(kTerminalProgram, call.state.drives);
    if (terminal) {
        launch.arguments.insert(launch.arguments.begin(), {"-e", launch.program.file});
        return Launch{*terminal, launch.arguments};
    }
    if (type != sys::ApplicationType::FullScreen)
        return launch;
    std::string line;
    for (const Argument& argument : call.arguments)
        line += (argument.quoted ? sys::QuoteWord(argument.text) : argument.text) + ' ';
    call.streams.Report(call.arguments[0].text,
                        std::string("It draws on a terminal, and there is no ") + kTerminalProgram +
                            " to open one. On the console it runs as: " + line + "<con >con");
    return std::nullopt;
}

void RunDetached(Call& call, bool offerTerminal)
{
    const sys::DriveTable& drives = call.state.drives;
    if (!call.Require(!call.arguments.empty(), "A program name is missing"))
        return;
    const std::string& name = call.arguments[0].text;
    const sys::Result<Program> program = FindProgram(name, drives);
    if (!program || !EnterCurrentDirectory(drives, call.streams)) {
        call.status = program ? kFailure : ReportNoProgram(name, program.Error(), call.streams);
        return;
    }

    Launch launch{*program, ProgramArguments(*program, Arguments(call.arguments).subspan(1), drives)};
    if (program->IsBatch())
        launch = InProcessor(launch, drives);
    if (offerTerminal) {
        std::optional<Launch> inTerminal = InTerminalIfText(std::move(launch), call);
        if (!inTerminal) {
            call.status = kFailure;
            return;
        }
        launch = std::move(*inTerminal);
    }
    call.Check(name, Detach([&] { return Execute(launch.program, launch.arguments); }, call.streams));
}

} // namespace

void StartProgram(Call& call)
{
    RunDetached(call, true);
}

void DetachProgram(Call& call)
{
    RunDetached(call, false);
}

} // namespace quorvan::cmd
