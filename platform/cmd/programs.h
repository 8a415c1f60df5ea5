// Finding the program that a command names, and running it.
#pragma once

#include "platform/cmd/streams.h"

namespace quorvan::cmd {

struct Program {
    std::string file; // the host's path
    std::string name; // what it is told that it is called

    bool IsBatch() const;
    bool IsProcessor() const; // this one, as cmd.exe or 4os2.exe
};

// A bare name is looked for along PATH and then in the current directory.
sys::Result<Program> FindProgram(const std::string& name, const sys::DriveTable& drives);
std::optional<Program> FindAlongPath(const std::string& name, const sys::DriveTable& drives);

// Returns the command's status.
int ReportNoProgram(const std::string& name, sys::Status reason, const Streams& streams);

// Makes the current directory that of the process, for programs to inherit. Reports a failure itself.
bool EnterCurrentDirectory(const sys::DriveTable& drives, const Streams& streams);

// In the program's process: it may format for the width of the window that shows its output, unless the user or
// the environment that Quorvan was started with has set one.
void TellOutputWidth();

// Replaces the process. Returns only on failure, which it has then reported.
int Execute(const Program& program, const std::vector<std::string>& arguments);

} // namespace quorvan::cmd
