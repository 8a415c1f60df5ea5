// START and DETACH.
#include "platform/cmd/builtins/call.h"
#include "platform/cmd/job.h"
#include "platform/cmd/program_arguments.h"
#include "platform/system/command_quoting.h"
#include "platform/system/host_files.h"

namespace quorvan::cmd {

namespace {

constexpr char kTerminalProgram[] = "x-terminal-emulator";

// Runs its arguments, and keeps the terminal open after a failure until a key is pressed, so that the last words
// can be read. Names reach it only as positional parameters. An interrupt ends the program and not the waiting.
constexpr char kWaitAfterFailure[] = R"(trap : INT
"$@"
status=$?
[ "$status" -eq 0 ] && exit 0
printf '\n%s ended with status %d. Press a key to close this window.' "${1##*/}" "$status"
stty -icanon -echo min 1 time 0 2>/dev/null
dd bs=1 count=1 >/dev/null 2>&1
exit "$status")";
constexpr char kScriptName[] = "quorvan-start";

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

// Of the program that the launch runs, past `sudo`, `env` and the like.
sys::Result<sys::ApplicationType> TypeOfRunProgram(const Launch& launch, const sys::DriveTable& drives)
{
    std::vector<std::string> words{launch.program.file};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    const std::size_t at = sys::RunProgramAt(words);
    if (at > 0 && at < words.size()) {
        if (const sys::Result<Program> program = FindProgram(words[at], drives)) {
            if (const auto type = sys::HostApplicationType(program->file);
                type == sys::ApplicationType::FullScreen)
                return type;
        }
    }
    return sys::HostApplicationType(launch.program.file);
}

// Nothing when a full-screen program finds no terminal to open, which has then been reported.
std::optional<Launch> InTerminalIfText(Launch launch, const Call& call)
{
    const sys::Result<sys::ApplicationType> type = TypeOfRunProgram(launch, call.state.drives);
    if (type == sys::ApplicationType::Window)
        return launch;
    const std::optional<Program> terminal = FindAlongPath(kTerminalProgram, call.state.drives);
    if (terminal) {
        launch.arguments.insert(launch.arguments.begin(),
                                {"-e", "/bin/sh", "-c", kWaitAfterFailure, kScriptName, launch.program.file});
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
