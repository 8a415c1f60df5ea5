// COPY, MOVE and REN.
#include "platform/cmd/builtins/selection.h"
#include "platform/cmd/console.h"
#include "platform/cmd/signals.h"
#include "platform/system/host_names.h"

#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace quorvan::cmd {

namespace {

// Where each source goes: into `directory`, under the name that `name` gives.
struct Target {
    std::string directory; // none: the source's own
    std::string name = "*";
    bool isMask = true;

    std::string For(const std::string& source) const
    {
        return sys::HostChild(directory.empty() ? sys::HostParent(source) : directory,
                              isMask ? ApplyMask(name, sys::HostName(source)) : name);
    }
};

sys::Result<Target> ResolveTarget(const Argument& argument, const sys::DriveTable& drives)
{
    if (const char* device = DeviceOf(argument))
        return Target{sys::HostParent(device), std::string(sys::HostName(device)), false};
    if (const auto directory = drives.Resolve(argument.text, sys::Access::Read);
        directory && sys::IsHostDirectory(directory->host))
        return Target{directory->host};

    const auto file = drives.Resolve(argument.text, sys::Access::Write);
    if (!file)
        return file.Error();
    if (sys::IsSeparator(argument.text.back()))
        return sys::Status(ENOENT);
    return Target{sys::HostParent(file->host), std::string(sys::HostName(file->host)), IsPattern(argument)};
}

// The last of several arguments, which it removes; else the current directory.
std::optional<Target> TakeTarget(Call& call)
{
    if (!call.Require(!call.arguments.empty(), "A file name is missing"))
        return std::nullopt;
    if (call.arguments.size() == 1)
        return Target{call.state.drives.Current().host};
    sys::Result<Target> target = ResolveTarget(call.arguments.back(), call.state.drives);
    call.Check(call.arguments.back().text, target.Error());
    call.arguments.pop_back();
    return target;
}

struct Transfer {
    sys::Status (*carryOut)(const std::string& from, const std::string& to);
    sys::Access access;
    Select select;
};

// Returns how many succeeded.
int TransferAll(Call& call, const Target& target, const Transfer& transfer)
{
    std::vector<std::string> sources;
    for (const Argument& argument : call.arguments) {
        const std::vector<std::string> paths = SelectFiles(call, argument, transfer.access, transfer.select);
        sources.insert(sources.end(), paths.begin(), paths.end());
    }
    // Also when only one of them exists: the last argument was then hardly meant as its new name.
    const bool several = sources.size() > 1 || call.arguments.size() > 1;
    if (!call.Require(target.isMask || !several, "Several files cannot get the same name"))
        return 0;

    // A mask may aim one source at another, or two at one target.
    std::set<std::string> taken(sources.begin(), sources.end());
    int count = 0;
    for (const std::string& source : sources) {
        if (Interrupted())
            break;
        const std::string destination = target.For(source);
        const sys::Status outcome = source == destination              ? sys::Status(sys::kErrorSameFile)
                                    : taken.insert(destination).second ? transfer.carryOut(source, destination)
                                                                       : sys::Status(EEXIST);
        count += call.Check(call.Show(source) + " -> " + call.Show(destination), outcome);
    }
    return count;
}

sys::Status CopyOne(const std::string& from, const std::string& to)
{
    return sys::CopyHostFile(from, to, Interrupted);
}

// The source goes only when its copy is safely on the other disk.
sys::Status MoveOne(const std::string& from, const std::string& to)
{
    const sys::Status renamed = sys::RenameHostFile(from, to);
    struct stat source {};
    if (renamed.Code() != EXDEV || lstat(from.c_str(), &source) < 0 || !S_ISREG(source.st_mode))
        return renamed;
    if (sys::HostEntryExists(to))
        return sys::Status(EEXIST);
    if (const sys::Status copied = CopyOne(from, to); !copied)
        return copied;

    const sys::Result<sys::Descriptor> copy = sys::OpenHostFile(to, O_RDONLY);
    if (!copy || fsync(copy->Get()) < 0)
        return sys::Status::FromErrno();
    const timespec times[] = {source.st_atim, source.st_mtim};
    futimens(copy->Get(), times);
    fchmod(copy->Get(), source.st_mode & ACCESSPERMS);
    return sys::Status::OfCall(unlink(from.c_str()));
}

bool CopyFromDevice(Call& call, const char* device, const Target& target)
{
    if (!call.Require(!target.isMask, "A file name is missing"))
        return false;
    const std::string destination = target.For(device);
    const sys::Result<std::string> text = ReadDevice(device);
    return call.Check(call.arguments[0].text, text.Error()) &&
           call.Check(call.Show(destination), sys::WriteHostFile(destination, *text));
}

void ReportCount(Call& call, int count, std::string_view deed)
{
    if (count > 0)
        call.Print(std::to_string(count) + " file(s) " + std::string(deed) + ".\n");
}

} // namespace

void CopyFiles(Call& call)
{
    const std::optional<Target> target = TakeTarget(call);
    if (!target)
        return;
    const char* device = call.arguments.size() == 1 ? DeviceOf(call.arguments[0]) : nullptr;
    const int count = device ? CopyFromDevice(call, device, *target)
                             : TransferAll(call, *target, {CopyOne, sys::Access::Read, Select::Files});
    ReportCount(call, count, "copied");
}

void MoveFiles(Call& call)
{
    if (const std::optional<Target> target = TakeTarget(call))
        ReportCount(call, TransferAll(call, *target, {MoveOne, sys::Access::Write, Select::FilesAndDirectories}),
                    "moved");
}

void RenameFiles(Call& call)
{
    if (!call.Require(call.arguments.size() == 2, "An old and a new name are needed"))
        return;
    const Argument name = call.arguments.back();
    call.arguments.pop_back();
    if (call.Require(sys::SplitPath(name.text).directory.empty(), "The new name cannot have a path; use MOVE"))
        TransferAll(call, {"", name.text, IsPattern(name)},
                    {sys::RenameHostFile, sys::Access::Write, Select::FilesAndDirectories});
}

} // namespace quorvan::cmd
