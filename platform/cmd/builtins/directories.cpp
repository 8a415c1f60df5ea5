#include "platform/cmd/builtins/call.h"

#include "platform/system/host_files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <sys/stat.h>

namespace quorvan::cmd {

namespace {

template <class Action>
void ForEachDirectory(Call& call, Action action)
{
    call.Require(!call.arguments.empty(), "A directory name is missing");
    for (const Argument& argument : call.arguments) {
        const auto location = call.state.drives.Resolve(argument.text, sys::Access::Write);
        call.Check(argument.text, location ? action(location->host) : location.Error());
    }
}

} // namespace

void ChangeDrive(Call& call)
{
    sys::DriveTable& drives = call.state.drives;
    const char drive = sys::UpperCase(call.name[0]);
    const sys::Status usable =
        drives.Has(drive) ? sys::CheckHostDirectory(drives.Root(drive)) : sys::Status(sys::kErrorNoDrive);
    if (call.Check(call.name, usable))
        drives.SetCurrentDrive(drive);
}

void ChangeDirectory(Call& call)
{
    sys::DriveTable& drives = call.state.drives;
    const std::string path = call.Text();
    const auto directory = drives.Resolve(path.empty() ? "." : path, sys::Access::Read);
    if (!call.Check(path, directory.Error()))
        return;

    const bool namesDrive = sys::StartsWithDrive(path);
    if (path.empty() || (namesDrive && path.size() == 2)) {
        call.Print(drives.Show(*directory) + '\n');
    } else if (call.Check(path, sys::CheckHostDirectory(directory->host))) {
        drives.SetCurrentDirectory(*directory);
        if (!namesDrive)
            drives.SetCurrentDrive(directory->drive);
    }
}

void MakeDirectories(Call& call)
{
    ForEachDirectory(
        call, [](const std::string& host) { return sys::Status::OfCall(mkdir(host.c_str(), ACCESSPERMS)); });
}

void RemoveDirectories(Call& call)
{
    ForEachDirectory(call, [&](const std::string& host) {
        return host == call.state.drives.Current().host ? sys::Status(EBUSY)
                                                        : sys::Status::OfCall(rmdir(host.c_str()));
    });
}

void ShowVolume(Call& call)
{
    const sys::DriveTable& drives = call.state.drives;
    const std::string path = call.Text();
    const auto location = drives.Resolve(path.empty() ? "." : path, sys::Access::Read);
    if (call.Check(path, location.Error()))
        call.Print(std::string("The volume in drive ") + location->drive + " is " + drives.Root(location->drive) +
                   '\n');
}

} // namespace quorvan::cmd
