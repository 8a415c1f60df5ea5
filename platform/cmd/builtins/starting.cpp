// START and DETACH.
#include "platform/cmd/builtins/call.h"
#include "platform/cmd/job.h"
#include "platform/cmd/program_arguments.h"
#include "platform/cmd/signals.h"
#include "platform/system/command_quoting.h"
#include "platform/system/host_files.h"
#include "platform/system/host_names.h"

#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::cmd {

namespace {

constexpr char kTerminalProgram[] = "x-terminal-emulator";

// Runs its arguments, and keeps the terminal open after a failure until a key is pressed, so that the last words
// can be read. Names reach it only as positional parameters. An interrupt ends the program and not the waiting.
// The first parameter names a FIFO that is told the exit status as soon as the program ends, or is empty. The FIFO
// is opened for reading and writing, so that neither end ever blocks on the other.
constexpr char kWaitAfterFailure[] = R"(trap : INT
told=$1
shift
[ -p "$told" ] && command exec 9<>"$told" || told=
"$@" 9>&-
status=$?
[ -z "$told" ] || { echo "$status" >&9; exec 9>&-; }
[ "$status" -eq 0 ] && exit 0
printf '\n%s ended with status %d. Press a key to close this window.' "${1##*/}" "$status"
stty -icanon -echo min 1 time 0 2>/dev/null
dd bs=1 count=1 >/dev/null 2>&1
exit "$status")";
// The same for a program that opens its own window.
constexpr char kTellEnd[] = R"([ -p "$1" ] && command exec 9<>"$1" || exit 1
shift
"$@" 9>&-
echo "$?" >&9)";
constexpr char kScriptName[] = "quorvan-start";

// A FIFO in a folder that only the user can enter, through which a started program's wrapper tells how the program
// ended. Terminals that run as a server return at once and pass on no descriptor, so a path is all that reaches
// it.
class EndChannel {
public:
    EndChannel();
    ~EndChannel();
    EndChannel(const EndChannel&) = delete;
    EndChannel& operator=(const EndChannel&) = delete;

    sys::Status Opened() const { return FOpened; }
    const std::string& Path() const { return FFifo; }

    // The program's exit status. EINTR when an interrupt ended the wait, EPIPE when the wrapper went without
    // telling, as when its terminal window is closed.
    sys::Result<int> AwaitStatus() const;

private:
    std::string FFolder;
    std::string FFifo;
    sys::Descriptor FReading;
    sys::Status FOpened;
};

EndChannel::EndChannel()
{
    const char* shared = std::getenv("TMPDIR");
    std::string folder = sys::HostChild(shared && *shared == '/' ? shared : "/tmp", "quorvan-start-XXXXXX");
    if (!mkdtemp(folder.data())) {
        FOpened = sys::Status::FromErrno();
        return;
    }
    FFolder = folder;
    const std::string fifo = sys::HostChild(FFolder, "end");
    if (mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR) != 0) {
        FOpened = sys::Status::FromErrno();
        return;
    }
    FFifo = fifo;
    // Without a writer yet, an open for reading that does not wait succeeds, and poll tells no hang-up until one
    // has come and gone.
    FReading = sys::Descriptor(open(FFifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!FReading)
        FOpened = sys::Status::FromErrno();
}

// The FIFO goes before its reader closes, so that a wrapper that comes late finds no FIFO rather than one that
// nobody reads.
EndChannel::~EndChannel()
{
    if (!FFifo.empty())
        unlink(FFifo.c_str());
    if (!FFolder.empty())
        rmdir(FFolder.c_str());
}

sys::Result<int> EndChannel::AwaitStatus() const
{
    std::string told;
    for (;;) {
        pollfd handle{FReading.Get(), POLLIN, 0};
        WaitForEvent({&handle, 1});
        if (Interrupted())
            return sys::Status(EINTR);
        if (handle.revents == 0)
            continue;
        char bytes[32];
        const ssize_t got = read(FReading.Get(), bytes, sizeof bytes);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got < 0)
            return sys::Status::FromErrno();
        told.append(bytes, static_cast<std::size_t>(got));
        if (const std::size_t end = told.find('\n'); end != std::string::npos) {
            int status = kFailure;
            const auto [at, problem] = std::from_chars(told.data(), told.data() + end, status);
            return problem == std::errc() && at == told.data() + end ? sys::Result<int>(status)
                                                                     : sys::Status(EPROTO);
        }
        if (got == 0)
            return sys::Status(EPIPE);
    }
}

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

Launch TellingItsEnd(Launch launch, const std::string& fifo)
{
    launch.arguments.insert(launch.arguments.begin(), {"-c", kTellEnd, kScriptName, fifo, launch.program.file});
    return {{"/bin/sh", "sh"}, launch.arguments};
}

// Nothing when a full-screen program finds no terminal to open, which has then been reported. An end channel's
// FIFO, when there is one, is told how the program ended.
std::optional<Launch> InTerminalIfText(Launch launch, const Call& call, const std::string& fifo)
{
    const sys::Result<sys::ApplicationType> type = TypeOfRunProgram(launch, call.state.drives);
    if (type == sys::ApplicationType::Window)
        return fifo.empty() ? launch : TellingItsEnd(launch, fifo);
    const std::optional<Program> terminal = FindAlongPath(kTerminalProgram, call.state.drives);
    if (terminal) {
        launch.arguments.insert(launch.arguments.begin(), {"-e", "/bin/sh", "-c", kWaitAfterFailure, kScriptName,
                                                           fifo, launch.program.file});
        return Launch{*terminal, launch.arguments};
    }
    if (type != sys::ApplicationType::FullScreen)
        return fifo.empty() ? launch : TellingItsEnd(launch, fifo);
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
    if (program->IsProcessor()) {
        if (std::vector<std::string> typed = ProcessorArguments(call.written, call.variables); !typed.empty())
            launch.arguments = std::move(typed);
    }
    std::optional<EndChannel> channel;
    if (call.Has('W') && !call.Check(name, channel.emplace().Opened()))
        return;
    if (offerTerminal) {
        std::optional<Launch> inTerminal =
            InTerminalIfText(std::move(launch), call, channel ? channel->Path() : "");
        if (!inTerminal) {
            call.status = kFailure;
            return;
        }
        launch = std::move(*inTerminal);
    }
    if (!call.Check(name, Detach([&] { return Execute(launch.program, launch.arguments); }, call.streams)) ||
        !channel)
        return;

    const sys::Result<int> status = channel->AwaitStatus();
    if (status)
        call.status = *status;
    else if (status.Error().Code() == EINTR)
        call.status = call.streams.Report(name, "The wait was interrupted. Its window stays open");
    else if (status.Error().Code() == EPIPE)
        call.status = call.streams.Report(name, "Its window was closed before it ended");
    else
        call.Check(name, status.Error());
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
