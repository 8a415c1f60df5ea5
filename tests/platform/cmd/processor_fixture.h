// The real cmd.exe on three pipes and a terminal of its own, as a session runs it.
#pragma once

#include "platform/cmd/streams.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace quorvan::cmd {

struct Reply {
    std::string out; // without the echo and the next prompt
    std::string error;
};

struct Exchange {
    std::string line;
    std::string out;
    std::string error = {};
};

class CommandProcessor : public testing::Test {
protected:
    void SetUp() override { Start("cmd.exe"); }
    void TearDown() override;

    // In H:\. Ends the one that runs, and returns what comes before the first prompt.
    Reply Start(const std::string& program, const std::vector<std::string>& arguments = {});
    int WaitForExit();
    pid_t Process() const { return FProcess; }

    void Send(std::string_view bytes) const;
    void Type(std::string_view keys) const; // on the terminal
    void Interrupt() const;

    // These take what has come so far, up to and including what they wait for.
    std::string AwaitOutput(std::string_view text);
    Reply AwaitPrompt();

    Reply Run(const std::string& line);
    void Expect(const std::vector<Exchange>& exchanges);

    test::ScratchUser user;
    const test::ScratchDirectory& home = user.home;
    const test::ScratchDirectory programs;
    const std::filesystem::path programDirectory = programs.CopyPrograms();
    const test::ScopedVariable path{"PATH", programDirectory.string() + ":/usr/bin:/bin"};
    const test::ScopedVariable locale{"LC_ALL", "C"};

    std::string directory; // of the last prompt
    sys::Descriptor terminal;

private:
    pid_t FProcess = 0;
    sys::Descriptor FConsole; // the terminal's other end
    Pipe FInput;
    Pipe FOutput;
    Pipe FErrors;
    std::string FReceived;
};

} // namespace quorvan::cmd
