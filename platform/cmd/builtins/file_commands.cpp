#include "platform/cmd/builtins/selection.h"
#include "platform/cmd/console.h"
#include "platform/cmd/signals.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace quorvan::cmd {

namespace {

bool AreOneFile(int a, int b)
{
    struct stat first {};
    struct stat second {};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && S_ISREG(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

sys::Status TypeFile(const std::string& path, int output)
{
    const sys::Result<sys::Descriptor> file = sys::OpenHostFile(path, O_RDONLY);
    if (!file)
        return file.Error();
    // `type a >> a` would fill the disk.
    if (AreOneFile(file->Get(), output))
        return sys::Status(sys::kErrorSameFile);
    return sys::CopyAll(file->Get(), output, Interrupted);
}

bool MeansAllFiles(const Argument& argument)
{
    const std::string_view name = sys::SplitPath(argument.text).name;
    return IsPattern(argument) && name.find('*') != std::string_view::npos && sys::Trim(name, "*?.").empty();
}

bool UserAgrees(Call& call, const std::string& question)
{
    call.Print(question + " (Y/N)? ");
    CommandInput redirected(call.streams.In());
    CommandInput& input = call.streams.In() == STDIN_FILENO ? call.state.input : redirected;
    const std::string answer = sys::UpperCase(sys::Trim(input.ReadAnswer().value_or("")));
    return answer == "Y" || answer == "YES" || answer == "J" || answer == "JA";
}

sys::Status DeleteUnlessReadOnly(const std::string& path)
{
    const sys::Result<sys::HostEntry> entry = sys::QueryHostFile(path);
    if (entry && entry->isReadOnly && !entry->isDirectory && !sys::IsHostLink(path))
        return sys::Status(EACCES);
    return sys::Status::OfCall(unlink(path.c_str()));
}

} // namespace

void TypeFiles(Call& call)
{
    call.Require(!call.arguments.empty(), "A file name is missing");
    for (const Argument& argument : call.arguments) {
        if (const char* device = DeviceOf(argument)) {
            const sys::Result<std::string> text = ReadDevice(device);
            call.Check(argument.text, text ? call.streams.Print(*text) : text.Error());
            continue;
        }
        for (const std::string& path : SelectFiles(call, argument, sys::Access::Read, Select::Files))
            call.Check(call.Show(path), TypeFile(path, call.streams.Out()));
    }
}

void DeleteFiles(Call& call)
{
    call.Require(!call.arguments.empty(), "A file name is missing");
    for (const Argument& argument : call.arguments) {
        const std::vector<std::string> paths = SelectFiles(call, argument, sys::Access::Write, Select::Files);
        if (!paths.empty() && MeansAllFiles(argument) &&
            !UserAgrees(call, "Delete all files in " + call.Show(sys::HostParent(paths[0])))) {
            call.status = kFailure;
            return;
        }
        for (const std::string& path : paths) {
            if (Interrupted())
                return;
            call.Check(call.Show(path), DeleteUnlessReadOnly(path));
        }
    }
}

} // namespace quorvan::cmd
