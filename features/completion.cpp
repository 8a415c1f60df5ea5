#include "features/completion.h"

#include "features/command_index.h"
#include "features/programs.h"
#include "platform/system/command_quoting.h"
#include "platform/system/environment.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"
#include "shell/text/command_line.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;

// For any other command, a word that begins with "/" is a path of the host.
constexpr std::string_view kCommandsWithSwitches[] = {"DIR", "START"};

bool StartsAtHome(std::string_view typed)
{
    return typed.size() > 1 && typed[0] == '~' && sys::IsSeparator(typed[1]);
}

std::string WithHomeExpanded(std::string_view path)
{
    return sys::GetEnvironment("HOME").value_or("~").append(path.substr(1));
}

// Telling a program costs a system call, and typing must not lag: among more files than that, one is assumed.
constexpr std::size_t kMostFilesExamined = 2000;

bool MayMatchCommandEntry(const std::string& pattern)
{
    const std::vector<sys::FileEntry> files = sys::ListDirectory(pattern, sys::Detail::All, kMostFilesExamined);
    if (files.size() > kMostFilesExamined || std::ranges::any_of(files, &sys::FileEntry::isDirectory))
        return true;
    return std::ranges::any_of(files, IsExecutableEntry);
}

// A Linux program finds a directory only as it is spelled on the disk.
std::string InTrueCase(std::string directory, const TDirectoryMemory& directories)
{
    for (std::size_t end = 0; (end = directory.find_first_of(sys::kSeparators, end + 1)) != npos;) {
        const std::string_view path = std::string_view(directory).substr(0, end);
        const std::string_view typed = sys::SplitPath(path).name;
        const sys::Result<sys::FileEntry> entry = sys::QueryFile(directories.FullPath(path));
        if (entry && sys::LowerCase850(entry->name) == sys::LowerCase850(typed))
            directory.replace(end - typed.size(), typed.size(), entry->name);
    }
    return directory;
}

} // namespace

TCompletion::TCompletion(std::string_view line, const TDirectoryMemory& directories) : FDirectories(&directories)
{
    const TCommandLine split = SplitCommandLine(line);
    const TSimpleCommand& command = split.commands.back();
    FIsCommandWord = split.endsInCommandName;
    FDirectoriesOnly = IsChangeDirectory(command) && !command.redirected;

    // CD takes all its arguments as one name.
    const bool joined = FDirectoriesOnly && !command.arguments.empty();
    FTyped = joined ? std::string_view(command.arguments.begin(), line.end()) : split.lastWord;
    FBefore = line.substr(0, line.size() - FTyped.size());
    FWord = sys::UnquoteWord(FTyped);
    FCommand = command.name;
    FArguments = command.arguments;
}

bool TCompletion::IsSpecialSyntaxCommand(std::string_view commands) const
{
    const std::string list = ';' + sys::UpperCase(commands) + ';';
    return !FCommand.empty() && list.find(';' + sys::UpperCase(FCommand) + ';') != npos;
}

bool TCompletion::IsSwitch() const
{
    const bool likeSwitch = FTyped.starts_with('/') && (FTyped.size() <= 2 || FTyped[2] == '/');
    const bool takesSwitches = std::ranges::count(kCommandsWithSwitches, sys::UpperCase(FCommand)) > 0;
    return !FIsCommandWord && (FTyped.starts_with('-') || (likeSwitch && takesSwitches));
}

std::string_view TCompletion::TypedDirectory() const
{
    return sys::SplitPath(FWord).directory;
}

std::string TCompletion::NamePattern() const
{
    const std::string name(sys::SplitPath(FWord).name);
    const bool whole = FIsCommandWord ? name.find('*') != npos : name.ends_with('*');
    return whole ? name : name + '*';
}

std::string TCompletion::SearchedDirectory() const
{
    const std::string_view typed = TypedDirectory();
    return WithSlash(FDirectories->FullPath(StartsAtHome(FTyped) ? WithHomeExpanded(typed) : typed));
}

std::string TCompletion::ExpandPartialPath() const
{
    return IsSwitch() ? std::string() : SearchedDirectory() + NamePattern();
}

// It ends in the separator that was typed last.
std::string TCompletion::DirectoryItem(const std::string& name) const
{
    if (TypedDirectory().ends_with('/'))
        return name + '/';
    return FIsCommandWord ? name : name + '\\';
}

std::vector<TCandidate> TCompletion::Candidates() const
{
    if (IsSwitch())
        return {};
    return FIsCommandWord ? CommandCandidates() : ArgumentCandidates();
}

std::vector<TCandidate> TCompletion::CommandCandidates() const
{
    std::vector<TCandidate> candidates;
    for (const sys::FileEntry& entry : sys::ListDirectory(ExpandPartialPath(), sys::Detail::All)) {
        if (entry.isDirectory)
            candidates.push_back(
                {DirectoryItem(entry.name), entry.name, TCandidate::Entry, {}, sys::FullEntryName(entry)});
        else if (IsExecutableEntry(entry))
            candidates.push_back({entry.name, entry.name, TCandidate::Program, {}, sys::FullEntryName(entry)});
    }
    TIndexSearch search;
    bool found = TypedDirectory().empty() && search.FindFirstMatch(NamePattern());
    for (; found; found = search.FindNextMatch()) {
        const auto kind =
            search.Node().Kind == ikInternalCommand ? TCandidate::InternalCommand : TCandidate::Program;
        candidates.push_back({search.Node().Name, search.Command().name, kind, search.Command().directory});
    }
    return candidates;
}

bool TCompletion::IsArgument(const sys::FileEntry& entry) const
{
    return !entry.isHidden && (entry.isDirectory || !FDirectoriesOnly);
}

TCandidate TCompletion::ArgumentCandidate(const sys::FileEntry& entry) const
{
    return {entry.isDirectory ? DirectoryItem(entry.name) : entry.name,
            entry.name,
            TCandidate::Entry,
            {},
            sys::FullEntryName(entry)};
}

std::vector<TCandidate> TCompletion::ArgumentCandidates() const
{
    std::vector<TCandidate> candidates;
    for (const sys::FileEntry& entry : sys::ListDirectory(ExpandPartialPath())) {
        if (IsArgument(entry))
            candidates.push_back(ArgumentCandidate(entry));
    }
    return candidates;
}

TMatchCount TCompletion::CountArguments() const
{
    TMatchCount matches;
    if (IsSwitch())
        return matches;
    sys::VisitDirectory(ExpandPartialPath(), [&](const sys::FileEntry& entry) {
        if (IsArgument(entry) && ++matches.count == 1)
            matches.item = ArgumentCandidate(entry).item;
    });
    return matches;
}

bool TCompletion::AnyCommandMatches() const
{
    if (TypedDirectory().empty()) {
        const std::string pattern = NamePattern();
        TIndexSearch search;
        if (search.FindFirstMatch(pattern))
            return true;
        // The index leaves out the program extension, which may be what is being typed.
        const std::size_t dot = pattern.rfind('.');
        bool found = dot != npos && search.FindFirstMatch(pattern.substr(0, dot));
        for (; found; found = search.FindNextMatch()) {
            if (sys::MatchesPattern(pattern, search.Node().Name))
                return true;
        }
    }
    return MayMatchCommandEntry(ExpandPartialPath());
}

std::string TCompletion::CompletedLine(const TCandidate& candidate) const
{
    if (candidate.kind == TCandidate::Program && TypedDirectory().empty())
        return AppendWord(FBefore, sys::QuoteWord(ShortestCommand(candidate)));
    return AppendWord(FBefore, CompletedPath(candidate.item));
}

sys::FullText TCompletion::CompletedLine(const TCandidate& candidate, const sys::FullText& typed) const
{
    const std::string line = CompletedLine(candidate);
    const std::size_t at = line.rfind(candidate.name);
    if (typed.IsPlain() && candidate.fullName.IsPlain())
        return sys::FullText(line);
    if (at == npos || at < FBefore.size())
        return sys::CarryStandInsThrough(typed.Substr(0, FBefore.size()), FBefore, line);
    // What was typed of the name itself gives way to the candidate's.
    sys::FullText completed = sys::CarryStandInsThrough(typed, typed.text, line).Substr(0, at);
    const std::string_view behind = std::string_view(line).substr(at + candidate.name.size());
    const sys::FullText& name = candidate.fullName.Empty() ? sys::FullText(candidate.name) : candidate.fullName;
    return completed.Append(name).Append(sys::FullText(behind));
}

bool TCompletion::GoesOn(const TCandidate& candidate, const sys::FullText& typed) const
{
    const std::string_view name = sys::SplitPath(FWord).name;
    const std::size_t at = typed.text.rfind(name);
    if (typed.IsPlain() || name.empty() || at == npos || name.find('*') != npos)
        return true;
    const std::string real = sys::ToUtf8(typed.Substr(at, name.size()));
    const std::string candidateReal =
        sys::ToUtf8(candidate.fullName.Empty() ? sys::FullText(candidate.name) : candidate.fullName);
    return sys::StartsWithIgnoringCase(candidateReal, real);
}

// Extension and directory are left out unless another program would run then.
std::string TCompletion::ShortestCommand(const TCandidate& program) const
{
    const bool alongPath = !program.pathDirectory.empty();
    const std::string directory = alongPath ? WithSlash(program.pathDirectory) : ".\\";
    const std::string file = FDirectories->FullPath(directory + program.name);
    const auto runsIt = [&](const std::string& command) {
        const std::optional<std::string> found = LocateProgram(command, *FDirectories);
        return found && sys::IsSameFile(*found, file);
    };

    std::string name(CommandName(program.name));
    if (alongPath && sys::HasProgramExtension(program.name))
        name = sys::LowerCase850(name);
    if (runsIt(name) && (alongPath || !IsInternalCommand(name)))
        return name;
    return directory + (runsIt(directory + name) ? name : program.name);
}

// A directory that was typed without quotes stays so. Any other is quoted anew, together with the name.
std::string TCompletion::CompletedPath(const std::string& name) const
{
    const std::string_view typed = TypedDirectory();
    if (typed.empty())
        return sys::QuoteFileName(name);
    const std::string directory = InTrueCase(std::string(typed), *FDirectories);
    if (FTyped.starts_with(typed) && typed.find_first_of(" '%") == npos)
        return directory + sys::QuoteWord(name);
    return sys::QuoteFileName((StartsAtHome(FTyped) ? WithHomeExpanded(directory) : directory) + name);
}

} // namespace quorvan
