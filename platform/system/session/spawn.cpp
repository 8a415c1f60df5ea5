#include "platform/system/session/spawn.h"

#include "platform/system/drives.h"
#include "platform/system/environment.h"
#include "platform/system/host_files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables)
{
    std::vector<std::string> environment = variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view inherited = *entry;
        const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
        if (std::ranges::none_of(variables, [&](const std::string& given) { return given.starts_with(name); }))
            environment.emplace_back(inherited);
    }
    return environment;
}

// How a child is to be set up.
struct ChildSetup {
    ChildSetup()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }

    ~ChildSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    ChildSetup(const ChildSetup&) = delete;
    ChildSetup& operator=(const ChildSetup&) = delete;

    void ResetSignals()
    {
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        AddFlags(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    // The first terminal that a session's leader opens becomes its controlling terminal.
    void LeadSessionOn(const std::string& console)
    {
        AddFlags(POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, console.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    }

    void AddFlags(int added)
    {
        short flags = 0;
        posix_spawnattr_getflags(&attributes, &flags);
        posix_spawnattr_setflags(&attributes, static_cast<short>(flags | added));
    }

    posix_spawnattr_t attributes{};
    posix_spawn_file_actions_t actions{};
};

} // namespace

std::vector<char*> PointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

Result<std::vector<std::string>> HostCommand(std::string_view program, const std::vector<std::string>& arguments)
{
    const bool bare = SplitPath(program).directory.empty();
    const Result<std::string> file =
        bare ? HostChild(HostProgramDirectory(), ToUtf8(program)) : ToHostPath(program);
    if (!file)
        return file.Error();
    std::vector<std::string> command{*file};
    for (const std::string& argument : arguments)
        command.push_back(ToUtf8(argument));
    return command;
}

Result<ProcessId> Spawn(const SpawnRequest& request)
{
    ChildSetup setup;
    setup.ResetSignals();
    if (!request.console.empty())
        setup.LeadSessionOn(request.console);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

    const std::vector<std::string> environment = EnvironmentWith(request.variables);
    pid_t child = 0;
    const Status status(posix_spawnp(&child, request.command.front().c_str(), &setup.actions, &setup.attributes,
                                     PointersTo(request.command).data(), PointersTo(environment).data()));
    if (!status)
        return status;
    return child;
}

Status SpawnDetached(std::vector<std::string> command, std::function<void(const ProgramEnd&)> ended)
{
    const Result<ProcessId> child = Spawn({std::move(command), {}, kNullDevice});
    if (child) {
        std::thread([process = *child, ended = std::move(ended)] {
            const ProgramEnd end = WaitChild(process);
            ReleaseChild(process);
            if (ended)
                ended(end);
        }).detach();
    }
    return child.Error();
}

} // namespace quorvan::sys
