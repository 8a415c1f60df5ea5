#include "platform/cmd/builtins/selection.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

namespace quorvan::cmd {

namespace {

using Paths = std::vector<std::string>;

sys::Result<Paths> FindNamed(std::string_view path, sys::Access access, const sys::DriveTable& drives)
{
    const auto location = drives.Resolve(path, access);
    if (!location)
        return location.Error();
    return sys::HostEntryExists(location->host) ? Paths{location->host} : Paths{};
}

sys::Result<Paths> FindMatching(std::string_view pattern, Select select, const sys::DriveTable& drives)
{
    const sys::PathParts parts = sys::SplitPath(pattern);
    const auto directory = drives.Resolve(parts.directory.empty() ? "." : parts.directory, sys::Access::Read);
    if (!directory)
        return directory.Error();
    const auto entries = sys::ListHostDirectory(directory->host, WildcardFilter(parts.name), sys::Detail::Names);
    if (!entries)
        return entries.Error();
    Paths paths;
    for (const sys::HostEntry& entry : *entries) {
        if (!entry.isDirectory || select == Select::FilesAndDirectories)
            paths.push_back(sys::HostChild(directory->host, entry.hostName));
    }
    return paths;
}

std::string ApplyMaskToPart(std::string_view mask, std::string_view part)
{
    std::string result;
    while (!mask.empty()) {
        const std::string_view wanted = sys::TakeUtf8Character(mask);
        if (wanted == "*") {
            result += std::exchange(part, {});
        } else {
            const std::string_view old = sys::TakeUtf8Character(part);
            result += wanted == "?" ? old : wanted;
        }
    }
    return result;
}

} // namespace

bool IsPattern(const Argument& argument)
{
    return argument.verbatim ? argument.hasWildcard : sys::HasWildcard(argument.text);
}

std::vector<std::string> SelectFiles(Call& call, const Argument& argument, sys::Access access, Select select)
{
    const sys::DriveTable& drives = call.state.drives;
    const sys::Result<Paths> paths = IsPattern(argument) ? FindMatching(argument.text, select, drives)
                                                         : FindNamed(argument.text, access, drives);
    call.Check(argument.text, paths && paths->empty() ? sys::Status(ENOENT) : paths.Error());
    return paths.value_or(Paths{});
}

std::string ApplyMask(std::string_view mask, std::string_view name)
{
    const std::size_t maskDot = mask.rfind('.');
    if (maskDot == std::string_view::npos)
        return ApplyMaskToPart(mask, name);
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    const std::string stem = ApplyMaskToPart(mask.substr(0, maskDot), hasExtension ? name.substr(0, dot) : name);
    const std::string extension =
        ApplyMaskToPart(mask.substr(maskDot + 1), hasExtension ? name.substr(dot + 1) : "");
    return extension.empty() ? stem : stem + '.' + extension;
}

} // namespace quorvan::cmd
