#include "platform/system/session/spawn.h"

#include "platform/system/drives.h"
#include "platform/system/environment.h"
#include "platform/system/text.h"

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

std::vector<char*> PointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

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

// Allocates all it needs beforehand, so that Start may also run between a fork and an exit.
class PreparedSpawn {
public:
    explicit PreparedSpawn(const SpawnRequest& request)
        : FEnvironment(EnvironmentWith(request.variables)), FArgumentPointers(PointersTo(request.command)),
          FEnvironmentPointers(PointersTo(FEnvironment))
    {
        posix_spawnattr_init(&FAttributes);
        posix_spawn_file_actions_init(&FActions);

        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&FAttributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&FAttributes, &signals);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;

        if (!request.console.empty()) {
            // The first terminal that a session's leader opens becomes its controlling terminal.
            flags |= POSIX_SPAWN_SETSID;
            posix_spawn_file_actions_addopen(&FActions, STDIN_FILENO, request.console.c_str(), O_RDWR, 0);
            posix_spawn_file_actions_adddup2(&FActions, STDIN_FILENO, STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&FActions, STDIN_FILENO, STDERR_FILENO);
        }
        posix_spawn_file_actions_addclosefrom_np(&FActions, STDERR_FILENO + 1);
        posix_spawnattr_setflags(&FAttributes, flags);
    }

    ~PreparedSpawn()
    {
        posix_spawn_file_actions_destroy(&FActions);
        posix_spawnattr_destroy(&FAttributes);
    }

    PreparedSpawn(const PreparedSpawn&) = delete;
    PreparedSpawn& operator=(const PreparedSpawn&) = delete;

    Result<ProcessId> Start() const
    {
        pid_t child = 0;
        const Status status(posix_spawnp(&child, FArgumentPointers.front(), &FActions, &FAttributes,
                                         FArgumentPointers.data(), FEnvironmentPointers.data()));
        if (!status)
            return status;
        return child;
    }

private:
    std::vector<std::string> FEnvironment;
    std::vector<char*> FArgumentPointers;
    std::vector<char*> FEnvironmentPointers;
    posix_spawnattr_t FAttributes{};
    posix_spawn_file_actions_t FActions{};
};

} // namespace

Result<std::vector<std::string>> HostCommand(std::string_view program, const std::vector<std::string>& arguments)
{
    const bool bare = program.find_first_of("\\/:") == std::string_view::npos;
    const Result<std::string> file = bare ? HostProgramDirectory() + '/' + ToUtf8(program) : ToHostPath(program);
    if (!file)
        return file.Error();
    std::vector<std::string> command{*file};
    for (const std::string& argument : arguments)
        command.push_back(ToUtf8(argument));
    return command;
}

Result<ProcessId> Spawn(const SpawnRequest& request)
{
    return PreparedSpawn(request).Start();
}

Status SpawnDetached(std::vector<std::string> command)
{
    const SpawnRequest request{std::move(command), {}, "/dev/null"};
    const PreparedSpawn spawn(request);
    const pid_t parent = fork();
    if (parent < 0)
        return Status::FromErrno();
    if (parent == 0)
        _exit(spawn.Start().Error().Code());
    const ProgramEnd end = WaitChild(parent);
    ReleaseChild(parent);
    return Status(end.exitCode);
}

} // namespace quorvan::sys
