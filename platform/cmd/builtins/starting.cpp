// START and DETACH.
#include "platform/cmd/builtins/call.h"
#include "platform/cmd/job.h"
#include "platform/cmd/program_arguments.h"
#include "platform/system/command_quoting.h"
#include "platform/system/host_files.h"

namespace quorvan::cmd {

namespace {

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

Launch InTerminalIfText(Launch launch, const sys::DriveTable& drives)
{
    if (sys::HostApplicationType(launch.program.file) == sys::ApplicationType::Window)
        return launch;
    const std::optional<Program> terminal = FindAlongPath("x-terminal-emulator", drives);
    if (!terminal)
        return launch;
    launch.arguments.insert(launch.arguments.begin(), {"-e", launch.program.file});
    return {*terminal, launch.arguments};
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
    if (offerTerminal)
        launch = InTerminalIfText(std::move(launch), drives);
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
