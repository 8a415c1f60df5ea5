#include "platform/system/host_names.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::sys {

namespace {

constexpr bool IsForbidden(char c)
{
    switch (c) {
    case '\\':
    case '"':
    case '<':
    case '>':
    case '|':
    case '*':
    case '?':
    case ':':
    case '\x7F': return true;
    default: return IsAscii(c) && c < ' ';
    }
}

} // namespace

bool HasProgramExtension(std::string_view name)
{
    return std::ranges::any_of(
        kProgramExtensions, [name](std::string_view extension) { return EndsWithIgnoringCase(name, extension); });
}

namespace {

enum class Spelling { LookAlike, Real };

// A character takes the look-alike that the transcript gives it, unless that holds what a name must not. A byte
// that begins no character is itself in either spelling, as the transcript takes it.
std::string Shown(std::string_view hostName, Spelling spelling)
{
    std::string shown;
    shown.reserve(hostName.size());
    std::string lookAlike;
    const std::string_view unknown =
        spelling == Spelling::Real ? kUnknownCharacterUtf8 : std::string_view(&kUnknownCharacter, 1);
    while (!hostName.empty()) {
        const Utf8Sequence sequence = ReadUtf8(hostName);
        if (sequence.length == 1) {
            shown += IsForbidden(hostName[0]) ? unknown : hostName.substr(0, 1);
        } else {
            lookAlike.clear();
            AppendAs850(lookAlike, sequence.code);
            if (std::ranges::any_of(lookAlike, IsForbidden))
                shown += unknown;
            else
                shown += spelling == Spelling::Real ? hostName.substr(0, sequence.length) : lookAlike;
        }
        hostName.remove_prefix(sequence.length);
    }
    return shown;
}

} // namespace

std::string ShownName850(std::string_view hostName)
{
    return Shown(hostName, Spelling::LookAlike);
}

std::string ShownName(std::string_view hostName)
{
    return Shown(hostName, Spelling::Real);
}

FullText ShownFullName(std::string_view hostName)
{
    FullText full = FromUtf8Full(hostName);
    std::size_t standIn = 0;
    for (std::size_t i = 0; i < full.text.size(); ++i) {
        while (standIn < full.standIns.size() &&
               full.standIns[standIn].offset + full.standIns[standIn].length <= i)
            ++standIn;
        const bool inStandIn = standIn < full.standIns.size() && full.standIns[standIn].offset <= i;
        if (!inStandIn && IsForbidden(full.text[i]))
            full.text[i] = kUnknownCharacter;
    }
    return full;
}

bool StartsWithDrive(std::string_view path)
{
    return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

std::string_view DriveOf(std::string_view path)
{
    return path.substr(0, StartsWithDrive(path) ? 2 : 0);
}

PathParts SplitPath(std::string_view path)
{
    const std::size_t cut = std::max(path.find_last_of(kSeparators) + 1, DriveOf(path).size());
    return {path.substr(0, cut), path.substr(cut)};
}

std::string HostChild(std::string_view directory, std::string_view name)
{
    std::string path(directory == "/" ? "" : directory);
    return path.append("/").append(name);
}

std::string HostParent(std::string_view path)
{
    return std::string(path.substr(0, std::max<std::size_t>(path.rfind('/'), 1)));
}

std::string_view HostName(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

bool IsWithin(std::string_view path, std::string_view directory)
{
    return path.starts_with(directory) &&
           (directory == "/" || path.size() == directory.size() || path[directory.size()] == '/');
}

} // namespace quorvan::sys
