#include "platform/cmd/command_input.h"

#include "platform/cmd/signals.h"
#include "platform/system/text.h"

#include <fcntl.h>

namespace quorvan::cmd {

namespace {

constexpr std::size_t kReadSize = 16 * 1024;

// Appends what one read gives, and returns its result.
ssize_t ReadInto(std::string& text, int handle)
{
    char block[kReadSize];
    const ssize_t count = read(handle, block, sizeof block);
    if (count > 0)
        text.append(block, static_cast<std::size_t>(count));
    return count;
}

} // namespace

void CommandInput::ReadMore()
{
    const ssize_t count = ReadInto(FUnread, FHandle);
    FEnded = count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN);
}

std::optional<std::string> CommandInput::ReadLine()
{
    while (FUnread.find('\n') == std::string::npos && !FEnded) {
        if (Interrupted())
            return std::nullopt;
        pollfd input{FHandle, POLLIN, 0};
        WaitForEvent({&input, 1});
        if (input.revents)
            ReadMore();
    }
    if (AtEnd())
        return std::nullopt;

    return TakeLine();
}

std::string CommandInput::TakeLine()
{
    std::string line = FUnread.substr(0, FUnread.find('\n'));
    FUnread.erase(0, line.size() + 1);
    std::erase(line, kEndOfInput); // meant for a program that had already ended
    return std::string(sys::TrimRight(line, "\r"));
}

// Unlike ReadLine, it blocks in a read, which the window takes for a question that wants an answer.
std::optional<std::string> CommandInput::ReadAnswer()
{
    while (FUnread.find('\n') == std::string::npos && !FEnded) {
        if (Interrupted())
            return std::nullopt;
        ReadMore();
    }
    if (Interrupted() || AtEnd())
        return std::nullopt;
    return TakeLine();
}

InputRelay::InputRelay(CommandInput& input, Pipe pipe) : FInput(input), FPipe(std::move(pipe))
{
    fcntl(FPipe.writing.Get(), F_SETFL, O_NONBLOCK);
}

InputRelay::~InputRelay()
{
    FPipe.writing.Close();
    std::string unread;
    for (pollfd rest{ProgramHandle(), POLLIN, 0}; poll(&rest, 1, 0) > 0 && ReadInto(unread, rest.fd) > 0;) {
    }
    unread += FOutgoing;

    // An end mark that the program never reached belongs to a command that was typed ahead.
    if (FTookEndMark && !unread.empty())
        unread += kEndOfInput;
    FInput.FUnread.insert(0, unread);
}

void InputRelay::TakeInput()
{
    std::string& unread = FInput.FUnread;
    std::string_view taken = std::string_view(unread).substr(0, unread.find(kEndOfInput));
    FTookEndMark = taken.size() < unread.size();
    if (!FTookEndMark && !FInput.FEnded && taken.ends_with('\r'))
        taken.remove_suffix(1); // its LF may come with the next read
    FOutgoing = sys::ToLf(taken);
    unread.erase(0, taken.size() + FTookEndMark);
}

bool InputRelay::PassOnAndWait()
{
    if (FOutgoing.empty() && !FTookEndMark)
        TakeInput();
    if (!FOutgoing.empty()) {
        if (const ssize_t count = write(FPipe.writing.Get(), FOutgoing.data(), FOutgoing.size()); count > 0)
            FOutgoing.erase(0, static_cast<std::size_t>(count));
    }
    if (FOutgoing.empty() && (FTookEndMark || FInput.AtEnd()))
        FPipe.writing.Close();

    // Nothing more is read while the pipe is full, which holds back whoever floods the input.
    const bool wantsInput = FOutgoing.empty() && FPipe.writing;
    pollfd next = wantsInput ? pollfd{FInput.FHandle, POLLIN, 0} : pollfd{FPipe.writing.Get(), POLLOUT, 0};
    WaitForEvent({&next, 1});
    if (!wantsInput || !next.revents)
        return false;
    FInput.ReadMore();
    return true;
}

} // namespace quorvan::cmd
