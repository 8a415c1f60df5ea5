// The commands that show or change the processor's own state.
#include "platform/cmd/builtins/call.h"
#include "platform/cmd/variables.h"
#include "platform/system/text.h"

#include <ctime>
#include <sys/utsname.h>

namespace quorvan::cmd {

namespace {

// Without an argument it shows the flag, and with ON or OFF it sets it. False for any other argument.
bool ShowOrSetFlag(Call& call, bool& flag)
{
    const Argument argument = Joined(call.arguments);
    const std::string word = argument.quoted ? "" : sys::UpperCase(argument.text);
    if (call.arguments.empty())
        call.Print(std::string(call.name) + (flag ? " is on.\n" : " is off.\n"));
    else if (word == "ON" || word == "OFF")
        flag = word == "ON";
    else
        return false;
    return true;
}

void ShowVariable(Call& call, const std::string& name)
{
    const std::optional<std::string> value = GetVariable(name, call.state.drives);
    if (call.Require(value.has_value(), name + " is not set"))
        call.Print(name + '=' + *value + '\n');
}

void ShowClock(Call& call, const std::string& what, const char* format)
{
    if (call.Require(call.arguments.empty(), "The " + what + " can only be shown"))
        call.Print("The current " + what + " is: " + FormatTime(std::time(nullptr), format) + '\n');
}

} // namespace

std::string FormatTime(std::int64_t time, const char* format)
{
    constexpr std::size_t kLongestTime = 64;
    char text[kLongestTime];
    const std::time_t seconds = time;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {text, std::strftime(text, sizeof text, format, &local)};
}

void Echo(Call& call)
{
    if (!ShowOrSetFlag(call, call.state.echo))
        call.Print(call.Text() + '\n');
}

void Set(Call& call)
{
    const std::string text = call.Text();
    if (const std::size_t sign = text.find('='); sign != std::string::npos) {
        const std::string name(sys::Trim(std::string_view(text).substr(0, sign)));
        if (call.Require(!name.empty(), "A name is missing"))
            call.Check(name, SetVariable(name, text.substr(sign + 1), call.state.drives));
    } else {
        for (const std::string& name : text.empty() ? VariableNames() : std::vector{text})
            ShowVariable(call, name);
    }
}

void SetSearchPath(Call& call)
{
    const std::string name(call.name);
    const std::string text = call.Text();
    if (text.empty())
        call.Print(name + '=' + GetVariable(name, call.state.drives).value_or("") + '\n');
    else
        call.Check(name, SetVariable(name, std::string(sys::TrimLeft(text, "=; ")), call.state.drives));
}

void Verify(Call& call)
{
    call.Require(ShowOrSetFlag(call, call.state.verify), "ON or OFF is expected");
}

void CodePage(Call& call)
{
    if (call.arguments.empty())
        call.Print("Active code page: 850\n");
    else
        call.Require(call.Text() == "850", "Only code page 850 is available");
}

void ShowDate(Call& call)
{
    ShowClock(call, "date", "%a %Y-%m-%d");
}

void ShowTime(Call& call)
{
    ShowClock(call, "time", "%H:%M:%S");
}

void ShowVersion(Call& call)
{
    utsname host{};
    uname(&host);
    call.Print(std::string("Quorvan command processor on ") + host.sysname + ' ' + host.release + '\n');
}

void Exit(Call& call)
{
    const std::optional<int> code = call.arguments.empty() ? kSuccess : sys::ParseInt(call.Text());
    if (call.Require(code.has_value(), "The exit code must be a number")) {
        call.status = *code;
        call.state.exiting = true;
    }
}

} // namespace quorvan::cmd
