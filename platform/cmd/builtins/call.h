// What a built-in command is given, and the commands themselves.
#pragma once

#include "platform/cmd/state.h"

namespace quorvan::cmd {

struct Call {
    std::string_view name;
    std::vector<Argument> arguments; // without the name and the switches
    std::string switches;            // their letters, as capitals
    State& state;
    const Streams& streams;
    int status = kSuccess;
    // The words as written from the first argument on, where each gave one argument; else none.
    std::span<const Word> written = {};
    VariableLookup variables = {};

    bool Has(char letter) const { return switches.find(letter) != std::string::npos; }
    std::string Text() const { return Joined(arguments).text; }
    std::string Show(const std::string& hostPath) const;

    // These return whether all went well. If not, they have said why and the call has failed.
    bool Print(std::string_view text);
    bool Check(std::string_view subject, sys::Status outcome);
    bool Require(bool condition, std::string_view problem);
};

// directories.cpp
void ChangeDrive(Call& call);
void ChangeDirectory(Call& call);
void MakeDirectories(Call& call);
void RemoveDirectories(Call& call);
void ShowVolume(Call& call);

// listing.cpp
void ListFiles(Call& call);

// file_commands.cpp
void TypeFiles(Call& call);
void DeleteFiles(Call& call);

// transfers.cpp
void CopyFiles(Call& call);
void MoveFiles(Call& call);
void RenameFiles(Call& call);

// settings.cpp
void Echo(Call& call);
void Set(Call& call);
void SetSearchPath(Call& call);
void Verify(Call& call);
void CodePage(Call& call);
void ShowDate(Call& call);
void ShowTime(Call& call);
void ShowVersion(Call& call);
void Exit(Call& call);

// starting.cpp
void StartProgram(Call& call);
void DetachProgram(Call& call);

// As strftime, in local time.
std::string FormatTime(std::int64_t time, const char* format);

} // namespace quorvan::cmd
