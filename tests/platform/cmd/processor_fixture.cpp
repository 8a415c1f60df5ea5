/*
 * Runs the program under test in a child process, with pipes for its standard streams and a
 * pseudo-terminal as its controlling terminal. Send fills the input pipe and Type the terminal;
 * the output is polled into FReceived, from which AwaitOutput cuts off what a test has asked for.
 * A prompt is the sign that a line is done, so Start and Run both end in AwaitPrompt. Start first
 * tears down the process before it, so a test may call it again.
 */
#include "tests/platform/cmd/processor_fixture.h"

#include "platform/system/host_files.h"
#include "tests/support/waiting.h"

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

namespace quorvan::cmd {

namespace {

std::string Drain(const Pipe& pipe)
{
    std::string text;
    char block[4096];
    for (ssize_t count; (count = read(pipe.reading.Get(), block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(count));
    return text;
}

} // namespace

Reply CommandProcessor::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    TearDown();
    FInput = *MakePipe();
    for (Pipe* pipe : {&FOutput, &FErrors}) {
        *pipe = *MakePipe();
        // AwaitOutput drains these pipes over and over, so a read from an empty one has to return
        // at once.
        fcntl(pipe->reading.Get(), F_SETFL, O_NONBLOCK);
    }
    terminal = sys::Descriptor(posix_openpt(O_RDWR | O_NOCTTY));
    unlockpt(terminal.Get());

    const std::string file = programDirectory / program;
    std::vector<const char*> words = {file.c_str()};
    for (const std::string& argument : arguments)
        words.push_back(argument.c_str());
    words.push_back(nullptr);

    FConsole = *sys::OpenHostFile(ptsname(terminal.Get()), O_RDWR);
    FProcess = fork();
    if (FProcess == 0) {
        // Only the leader of a session without a terminal can take one by TIOCSCTTY, so setsid
        // comes first.
        setsid();
        ioctl(FConsole.Get(), TIOCSCTTY, 0);
        Streams{{FInput.reading.Get(), FOutput.writing.Get(), FErrors.writing.Get()}}.Adopt();
        std::filesystem::current_path(home.Path());
        // execv returns only when it fails, and _exit then ends the child without the exit
        // handlers of the test program.
        _exit(execv(file.c_str(), const_cast<char**>(words.data())));
    }
    return AwaitPrompt();
}

void CommandProcessor::TearDown()
{
    FInput.writing.Close();
    if (FProcess != 0)
        WaitForExit();
    FReceived.clear();
}

int CommandProcessor::WaitForExit()
{
    // With FProcess at 0, a TearDown after a test's own WaitForExit does not wait again.
    const pid_t process = std::exchange(FProcess, 0);
    int status = 0;
    if (!test::WaitUntil([&] { return waitpid(process, &status, WNOHANG) == process; }))
        kill(process, SIGKILL);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(Drain(FErrors), "");
    return WEXITSTATUS(status);
}

void CommandProcessor::Send(std::string_view bytes) const
{
    EXPECT_TRUE(sys::WriteAll(FInput.writing.Get(), bytes));
}

void CommandProcessor::Type(std::string_view keys) const
{
    EXPECT_TRUE(sys::WriteAll(terminal.Get(), keys));
}

void CommandProcessor::Interrupt() const
{
    kill(FProcess, SIGINT);
}

std::string CommandProcessor::AwaitOutput(std::string_view text)
{
    const bool came =
        test::WaitUntil([&] { return (FReceived += Drain(FOutput)).find(text) != std::string::npos; });
    EXPECT_TRUE(came) << "waiting for " << text << " in: " << FReceived << Drain(FErrors);
    // If the text never came, nothing is taken and FReceived stays whole.
    std::string taken = FReceived.substr(0, came ? FReceived.find(text) + text.size() : 0);
    FReceived.erase(0, taken.size());
    return taken;
}

Reply CommandProcessor::AwaitPrompt()
{
    // From "next\n\n[H:\\]" the first wait takes "next\n\n[", which leaves "next\n" as the output,
    // and the second takes "H:\\]", which gives the directory "H:\\".
    const std::string out = AwaitOutput("\n[");
    directory = AwaitOutput("]");
    directory = directory.substr(0, directory.rfind(']'));
    return {out.substr(0, out.rfind("\n[")), Drain(FErrors)};
}

Reply CommandProcessor::Run(const std::string& line)
{
    Send(line + "\r\n");
    EXPECT_EQ(AwaitOutput("\n"), line + '\n');
    return AwaitPrompt();
}

void CommandProcessor::Expect(const std::vector<Exchange>& exchanges)
{
    for (const auto& [line, out, error] : exchanges) {
        SCOPED_TRACE(line);
        const Reply reply = Run(line);
        EXPECT_EQ(reply.out, out);
        EXPECT_EQ(reply.error, error);
    }
}

} // namespace quorvan::cmd
