// The command processor: reads lines, and runs them as built-in commands, batch files and programs.
#pragma once

#include "platform/cmd/programs.h"
#include "platform/cmd/state.h"

namespace quorvan::cmd {

struct Options {
    bool echoInput = true; // the window has taken the line out of its transcript
    bool stay = true;
    std::string firstLine;
};

// Of `cmd.exe [/K text | /C text]`, with the program's name first. Nothing for any other command line.
std::optional<Options> ReadOptions(std::span<const std::string> arguments);

class Processor {
public:
    // Returns the exit code.
    int Run(const Options& options);

private:
    // What a command comes to. It is settled before any redirection creates a file, so that `cat * >all` does
    // not read `all`.
    struct Plan {
        std::vector<Argument> words;
        std::optional<sys::Result<Program>> program; // none for a built-in command
        std::vector<std::string> programArguments;
        bool asksOnInput = false; // for a password, which must not go through a pipe
    };

    void Converse(bool echoInput);
    std::string Prompt() const;
    bool Abandoned() const;

    void RunLine(std::string_view line, const Streams& streams);
    int RunPipeline(const Pipeline& pipeline, const Streams& streams);
    Plan MakePlan(const Command& command) const;
    int RunCommand(const Command& command, const Plan& plan, const Streams& inherited, bool ownsProcess);
    int RunProgram(const Plan& plan, const Streams& inherited, bool ownsProcess);
    int RunBatch(const Program& batch, Arguments arguments, const Streams& streams);

    std::vector<Argument> ExpandWords(std::span<const Word> words) const;
    VariableLookup Variables() const; // and a batch file's parameters
    CommandInput* InputForJob() { return FInPipeline ? nullptr : &FState.input; }
    sys::Descriptor TerminalInsteadOfInput(const Plan& plan, const Streams& streams) const;

    State FState;
    std::vector<std::vector<Argument>> FBatchArguments; // of the batch files that are running, from %0 on
    bool FInPipeline = false;                           // this process is a child that runs one stage
    bool FInputTyped = true; // its standard input is what is typed, and not the output of an earlier stage
};

} // namespace quorvan::cmd
