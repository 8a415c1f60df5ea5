/*
 * Tells what the process was started with: variables, arguments and its own file. File and
 * arguments sit in one process-wide list in the host's form, and are converted on each request.
 * ExchangeInvocation is the one way to that list, for reading as well as for the swaps of
 * ScopedProgram.
 */
#include "platform/system/environment.h"

#include "platform/system/drive_table.h"
#include "platform/system/host_files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace quorvan::sys {

namespace {

// The program's file, and then its arguments.
using Invocation = std::vector<std::string>;

Invocation RealInvocation()
{
    Invocation words = Split(ReadHostFile("/proc/self/cmdline").value_or(""), '\0');
    // "q\0-v\0" splits into "q", "-v" and an empty word, and the 3 become 2. The lower bound of 2
    // leaves one word even if nothing could be read, so words[0] exists.
    words.resize(std::max<std::size_t>(words.size(), 2) - 1); // the last word ends with a NUL too
    words[0] = RealHostPath("/proc/self/exe").value_or(words[0]);
    return words;
}

// Returns the present one, and puts `replacement` in its place if there is one.
Invocation ExchangeInvocation(std::optional<Invocation> replacement = std::nullopt)
{
    static std::mutex mutex;
    // Filled once, by the first call. The result is built while the lock is held, so each caller
    // gets a list of its own.
    static Invocation present = RealInvocation();
    const std::lock_guard lock(mutex);
    return replacement ? std::exchange(present, std::move(*replacement)) : present;
}

std::optional<std::string> PrivateTemporaryDirectory()
{
    const char* shared = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over for /tmp. The user's number in the name keeps users apart
    // in a shared directory.
    const std::string directory =
        HostChild(shared && *shared == '/' ? shared : "/tmp", "quorvan-tmp-" + std::to_string(geteuid()));
    return MakePrivateDirectory(directory) ? std::optional(FromHostPath(directory)) : std::nullopt;
}

} // namespace

std::optional<std::string> GetEnvironment(std::string_view name)
{
    const char* value = std::getenv(ToUtf8(name).c_str());
    if (name == "TMP" && (!value || !*value))
        return PrivateTemporaryDirectory();
    if (!value)
        return std::nullopt;
    if (name == "PATH")
        return FromUtf8(DriveTable().ShowSearchPath(value));
    if ((name == "TMP" || name == "TEMP") && *value == '/')
        return FromHostPath(value);
    return FromUtf8(value);
}

std::vector<std::string> ProgramArguments()
{
    std::vector<std::string> arguments = ExchangeInvocation();
    arguments.erase(arguments.begin());
    // Only an existing directory is converted: `/c` stays as it is unless the host has a directory
    // of that name.
    for (std::string& argument : arguments)
        argument =
            argument.starts_with('/') && IsHostDirectory(argument) ? FromHostPath(argument) : FromUtf8(argument);
    return arguments;
}

std::string HostProgramFile()
{
    return ExchangeInvocation().front();
}

std::string HostProgramDirectory()
{
    return HostParent(HostProgramFile());
}

std::string ProgramFile()
{
    return FromHostPath(HostProgramFile());
}

std::string ProgramDirectory()
{
    const std::string directory = FromHostPath(HostProgramDirectory());
    return directory.ends_with('\\') ? directory : directory + '\\';
}

ScopedProgram::ScopedProgram(std::string hostFile, std::vector<std::string> hostArguments)
{
    hostArguments.insert(hostArguments.begin(), std::move(hostFile));
    FPrevious = ExchangeInvocation(std::move(hostArguments));
}

ScopedProgram::~ScopedProgram()
{
    // Each object puts back the list that it found, so nested ones must end in reverse order.
    ExchangeInvocation(std::move(FPrevious));
}

} // namespace quorvan::sys
