/*
 * Works directly on the process's environment, so programs started later inherit each change. PATH
 * is kept in the host's form and translated whenever it is read or set.
 */
#include "platform/cmd/variables.h"

#include "platform/system/environment.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace quorvan::cmd {

namespace {

constexpr const char* kPath = "PATH";

} // namespace

std::optional<std::string> GetVariable(const std::string& name, const sys::DriveTable& drives)
{
    // The exact spelling wins, and otherwise the upper-case one is tried, so `path` normally finds
    // PATH.
    const std::string found = std::getenv(name.c_str()) ? name : sys::UpperCase(name);
    const char* value = std::getenv(found.c_str());
    if (!value) {
        const std::optional<std::string> standIn = sys::GetEnvironment(found); // the layer has one for TMP
        return standIn ? std::optional(sys::ToUtf8(*standIn)) : std::nullopt;
    }
    return found == kPath ? drives.ShowSearchPath(value) : value;
}

sys::Status SetVariable(const std::string& name, const std::string& value, const sys::DriveTable& drives)
{
    // Any spelling of PATH sets the one variable; other names keep their case.
    const bool isPath = sys::EqualIgnoringCase(name, kPath);
    const char* hostName = isPath ? kPath : name.c_str();
    const std::string hostValue = isPath ? drives.HostSearchPath(value) : value;
    // An empty value removes the variable.
    return sys::Status::OfCall(hostValue.empty() ? unsetenv(hostName) : setenv(hostName, hostValue.c_str(), 1));
}

std::vector<std::string> VariableNames()
{
    std::vector<std::string> names;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view definition = *entry;
        names.emplace_back(definition.substr(0, definition.find('=')));
    }
    // The environment itself has no dependable order.
    std::ranges::sort(names);
    return names;
}

} // namespace quorvan::cmd
