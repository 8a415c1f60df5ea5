#include "platform/cmd/program_arguments.h"

#include "platform/cmd/signals.h"
#include "platform/cmd/wildcards.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

namespace quorvan::cmd {

namespace {

// They mark a pattern such as "src\|lib", and no path can hold them.
constexpr std::string_view kPatternSigns = "|<>\"";

// A path that was typed relative stays so, because programs repeat it in their messages and their output.
std::string Spell(std::string_view typed, const std::string& host, const sys::DriveTable& drives)
{
    if (sys::StartsWithDrive(typed) || sys::IsSeparator(typed[0]))
        return host;
    const std::string current = drives.Current().host;
    std::string slashed = sys::ReplaceAll(sys::TrimRight(typed, sys::kSeparators), "\\", "/");
    const bool climbsOutOfLink =
        sys::Contains(slashed, "..") && sys::RealHostPath(current).value_or("") != current;
    if (drives.Locate(slashed).host == host && !climbsOutOfLink)
        return slashed;
    if (host == current || !sys::IsWithin(host, current))
        return host;
    return std::string(sys::TrimLeft(std::string_view(host).substr(current.size()), "/"));
}

bool IsDirectory(std::string_view path, const sys::DriveTable& drives)
{
    const sys::Result<sys::Location> location = drives.Resolve(path, sys::Access::Read);
    return location && sys::IsHostDirectory(location->host);
}

// Backslashes also occur in patterns and formats, so a path needs evidence.
bool MeansPath(std::string_view text, const std::string& host, const sys::DriveTable& drives)
{
    if (sys::StartsWithDrive(text) && text.size() > 2 && sys::IsSeparator(text[2]))
        return true;
    if (sys::TrimLeft(text, sys::kSeparators).empty())
        return text.size() == 1;
    const auto [parent, name] = sys::SplitPath(sys::TrimRight(text, sys::kSeparators));
    if (!parent.empty() && !IsDirectory(parent, drives))
        return false;
    if (sys::TrimLeft(parent, sys::kSeparators).empty())
        return sys::HostEntryExists(host) && (parent.empty() || (name != "." && name != ".."));
    return sys::HostEntryExists(host) ||
           (sys::Contains(text, "\\") && name.find_first_of(kPatternSigns) == std::string_view::npos);
}

// A name as the transcript shows it, `Über - Notizen.txt` for `Über – Notizen.txt`, which is no option. One that
// is spelled so on the disk resolves to itself.
bool MayBeShownName(const std::string& text)
{
    return !text.starts_with('-') && !text.starts_with('+') && sys::MayHoldLookAlike(text);
}

std::string Converted(const std::string& text, const sys::DriveTable& drives)
{
    if (!sys::StartsWithDrive(text) && !sys::Contains(text, "\\") &&
        !sys::Contains(text, sys::kUnknownCharacterUtf8) && !MayBeShownName(text))
        return text;
    // The program may be about to overwrite or delete the file.
    const sys::Result<sys::Location> location = drives.Resolve(text, sys::Access::Write);
    if (!location || !MeansPath(text, location->host, drives))
        return text;
    const std::string path = Spell(text, location->host, drives);

    // To cp and rsync, `dir/` and `dir/.` are not the same as `dir`.
    const std::string_view last = sys::SplitPath(text).name;
    const bool endingCounts = sys::IsSeparator(text.back()) || last == ".";
    return endingCounts && sys::HostName(path) != last ? sys::HostChild(path, last) : path;
}

struct Match {
    std::string host;
    std::string spelling; // with a trailing "/" while names are still to come
};

void MatchName(const Match& directory, const std::string& pattern, std::vector<Match>& matches)
{
    if (!sys::HasWildcard(pattern)) {
        if (const std::string host = sys::HostChild(directory.host, pattern); sys::HostEntryExists(host))
            matches.push_back({host, directory.spelling + pattern});
        return;
    }
    const sys::NameFilter wanted = WildcardFilter(pattern, WildcardUse::Program);
    if (const auto entries = sys::ListHostDirectory(directory.host, wanted, sys::Detail::Names)) {
        for (const sys::HostEntry& entry : *entries)
            matches.push_back(
                {sys::HostChild(directory.host, entry.hostName), directory.spelling + entry.hostName});
    }
}

std::vector<Match> ExpandWildcards(std::string_view text, const sys::DriveTable& drives)
{
    const std::string_view fixed = sys::SplitPath(text.substr(0, text.find_first_of(sys::kWildcards))).directory;
    const sys::Result<sys::Location> start = drives.Resolve(fixed.empty() ? "." : fixed, sys::Access::Read);
    if (!start)
        return {};
    const std::string spelling = fixed.empty() ? "" : sys::HostChild(Spell(fixed, start->host, drives), "");

    std::vector<Match> matches = {{start->host, spelling}};
    const std::vector<std::string> names = sys::Split(sys::ReplaceAll(text.substr(fixed.size()), "\\", "/"), '/');
    for (const std::string& name : names) {
        for (Match& directory : std::exchange(matches, {})) {
            if (&name != &names.front())
                directory.spelling += '/';
            if (!Interrupted())
                MatchName(directory, name, matches);
        }
    }
    return matches;
}

void AppendForLinux(const Argument& argument, const sys::DriveTable& drives, std::vector<std::string>& list)
{
    const std::vector<Match> matches =
        argument.hasWildcard ? ExpandWildcards(argument.text, drives) : std::vector<Match>();
    // A file called `-rf` must not turn into an option.
    for (const Match& match : matches)
        list.push_back(match.spelling.starts_with('-') ? "./" + match.spelling : match.spelling);
    if (matches.empty())
        list.push_back(argument.verbatim ? argument.text : Converted(argument.text, drives));
}

} // namespace

std::vector<std::string> ProgramArguments(const Program& program, Arguments arguments,
                                          const sys::DriveTable& drives)
{
    const bool asTyped = program.IsBatch() || sys::EndsWithIgnoringCase(program.file, sys::kImpliedExtension);
    std::vector<std::string> list;
    for (const Argument& argument : arguments) {
        if (asTyped)
            list.push_back(argument.text);
        else
            AppendForLinux(argument, drives, list);
    }
    return list;
}

} // namespace quorvan::cmd
