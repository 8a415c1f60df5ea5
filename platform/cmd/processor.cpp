#include "platform/cmd/processor.h"

#include "platform/cmd/builtins/builtins.h"
#include "platform/cmd/job.h"
#include "platform/cmd/program_arguments.h"
#include "platform/cmd/signals.h"
#include "platform/cmd/variables.h"
#include "platform/system/host_files.h"
#include "platform/system/text.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvan::cmd {

namespace {

constexpr std::size_t kDeepestBatchNesting = 32;

bool Holds(Condition condition, int lastStatus)
{
    return condition == Condition::Always || (condition == Condition::AfterSuccess) == (lastStatus == kSuccess);
}

std::vector<std::string> BatchLines(std::string_view contents)
{
    constexpr std::string_view kByteOrderMark = "\uFEFF";
    if (contents.starts_with(kByteOrderMark))
        contents.remove_prefix(kByteOrderMark.size());
    contents = contents.substr(0, contents.find(kEndOfInput));
    return sys::SplitLines(sys::IsUtf8(contents) ? std::string(contents) : sys::ToUtf8(contents));
}

// As the session gives what is typed, and not a file or a device that the processor was started on.
bool IsPipe(int handle)
{
    struct stat status {};
    return fstat(handle, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

} // namespace

int Processor::Run(const Options& options)
{
    CatchSignals();
    RunLine(options.firstLine, {});
    if (options.stay)
        Converse(options.echoInput && !FState.input.IsTerminal());
    return FState.status;
}

void Processor::Converse(bool echoInput)
{
    const Streams own;
    while (!FState.exiting) {
        // No interrupt may cut the prompt short, or the window would wait for it for ever.
        if (!sys::WriteAll(own.Out(), Prompt()))
            return;
        std::optional<std::string> line;
        while (!line && !FState.input.AtEnd()) {
            ForgetInterrupts();
            line = FState.input.ReadLine();
        }
        if (!line)
            return;
        ForgetInterrupts();
        // What was typed on the console while nothing read it must not answer a question or edit a file.
        if (!FState.input.IsTerminal())
            DiscardConsoleInput();
        if (echoInput)
            own.Print(*line + '\n');
        RunLine(*line, own);
    }
}

std::string Processor::Prompt() const
{
    return "\n[" + FState.drives.Show(FState.drives.Current()) + "]";
}

bool Processor::Abandoned() const
{
    return FState.exiting || Interrupted();
}

void Processor::RunLine(std::string_view line, const Streams& streams)
{
    const ParsedLine parsed = Parse(line);
    if (!parsed.error.empty())
        FState.status = streams.Report("Syntax error", parsed.error);
    for (const Pipeline& pipeline : parsed.pipelines) {
        if (!Abandoned() && Holds(pipeline.condition, FState.status))
            FState.status = RunPipeline(pipeline, streams);
    }
}

int Processor::RunPipeline(const Pipeline& pipeline, const Streams& streams)
{
    if (const Command& first = pipeline.commands[0]; pipeline.commands.size() == 1)
        return RunCommand(first, MakePlan(first), streams, false);

    std::vector<ChildBody> stages;
    for (const Command& command : pipeline.commands) {
        stages.emplace_back([this, &command, first = stages.empty(), plan = MakePlan(command)] {
            FInPipeline = true;
            FInputTyped = first;
            FState.input = CommandInput(STDIN_FILENO);
            return RunCommand(command, plan, {}, true);
        });
    }
    return Job(streams, InputForJob()).Run(stages);
}

Processor::Plan Processor::MakePlan(const Command& command) const
{
    const sys::DriveTable& drives = FState.drives;
    const std::vector<Argument> words = ExpandWords(command.words);
    if (words.empty() || IsBuiltin(words, drives))
        return {words, std::nullopt, {}};

    const sys::Result<Program> program = FindProgram(words[0].text, drives);
    if (program) {
        Plan plan{words, program, ProgramArguments(*program, Arguments(words).subspan(1), drives)};
        if (program->IsProcessor()) {
            if (std::vector<std::string> typed = ProcessorArguments(command.words, Variables()); !typed.empty())
                plan.programArguments = std::move(typed);
        }
        std::vector<std::string> run{program->file};
        run.insert(run.end(), plan.programArguments.begin(), plan.programArguments.end());
        plan.asksOnInput = sys::AsksOnStandardInput(run);
        return plan;
    }
    if (const std::vector<Argument> detached = DetachFirstArgument(words); IsBuiltin(detached, drives))
        return {detached, std::nullopt, {}};
    return {words, program, {}};
}

// With `ownsProcess`, nothing else is left for this process to do, and a program may take its place.
int Processor::RunCommand(const Command& command, const Plan& plan, const Streams& inherited, bool ownsProcess)
{
    // An interrupt may have cut the plan's wildcards short.
    if (Interrupted())
        return kEndedBySignal + SIGINT;
    RedirectedStreams streams(inherited);
    for (const Redirection& redirection : command.redirections) {
        if (!streams.Apply(redirection, Joined(ExpandWords({&redirection.file, 1})), FState.drives))
            return kFailure;
    }
    if (!plan.program)
        return plan.words.empty() ? kSuccess
                                  : RunBuiltin(plan.words, FState, streams, {command.words, Variables()});
    const sys::Result<Program>& program = *plan.program;
    if (!program)
        return ReportNoProgram(plan.words[0].text, program.Error(), streams);
    return program->IsBatch() ? RunBatch(*program, plan.words, streams) : RunProgram(plan, streams, ownsProcess);
}

// What is typed for a program reaches it through a pipe, and so with echo on and into the transcript. A program
// that asks for a password there, as `su` does, reads the terminal instead, where the question is seen for what it
// is, and answered unseen. It keeps the terminal as its input afterwards: `su -c cat` reads from it. Empty when
// the input is redirected, or there is no terminal.
sys::Descriptor Processor::TerminalInsteadOfInput(const Plan& plan, const Streams& streams) const
{
    if (!plan.asksOnInput || streams.In() != STDIN_FILENO || !FInputTyped || FState.input.IsTerminal() ||
        !IsPipe(STDIN_FILENO))
        return {};
    sys::Result<sys::Descriptor> terminal = sys::OpenHostFile(sys::kConsoleDevice, O_RDWR);
    return terminal ? std::move(*terminal) : sys::Descriptor();
}

int Processor::RunProgram(const Plan& plan, const Streams& inherited, bool ownsProcess)
{
    if (!EnterCurrentDirectory(FState.drives, inherited))
        return kFailure;
    Streams streams = inherited;
    const sys::Descriptor terminal = TerminalInsteadOfInput(plan, inherited);
    if (terminal)
        streams.handles[STDIN_FILENO] = terminal.Get();
    const ChildBody execute = [&] {
        TellOutputWidth();
        return Execute(**plan.program, plan.programArguments);
    };
    if (!ownsProcess)
        return Job(streams, InputForJob()).Run({&execute, 1});
    streams.Adopt();
    return execute();
}

int Processor::RunBatch(const Program& batch, Arguments arguments, const Streams& streams)
{
    if (FBatchArguments.size() == kDeepestBatchNesting) {
        NoteInterrupt(); // ends the callers too, each of which would call again
        return streams.Report(arguments[0].text, "Batch files are nested too deeply");
    }
    const sys::Result<std::string> contents = sys::ReadHostFile(batch.file);
    if (!contents)
        return streams.Report(arguments[0].text, contents.Error().Text());

    const bool callersEcho = FState.echo;
    FBatchArguments.emplace_back(arguments.begin(), arguments.end());
    FState.status = kSuccess;
    for (const std::string& line : BatchLines(*contents)) {
        const std::string_view text = sys::TrimLeft(line);
        if (Abandoned())
            break;
        if (text.empty() || text.starts_with(':'))
            continue;
        if (FState.echo && !text.starts_with('@'))
            streams.Print(Prompt() + std::string(text) + '\n');
        RunLine(text, streams);
    }
    FBatchArguments.pop_back();
    FState.echo = callersEcho;
    return FState.status;
}

std::vector<Argument> Processor::ExpandWords(std::span<const Word> words) const
{
    return Expand(words, Variables());
}

VariableLookup Processor::Variables() const
{
    return [this](const std::string& name) -> std::optional<std::string> {
        if (!sys::IsDigit(name[0]))
            return GetVariable(name, FState.drives);
        if (FBatchArguments.empty())
            return std::nullopt;
        const auto index = static_cast<std::size_t>(name[0] - '0');
        return index < FBatchArguments.back().size() ? FBatchArguments.back()[index].text : "";
    };
}

} // namespace quorvan::cmd
