/*
 * Small helpers for text and paths, in which a backslash separates the directories.
 */
#include "editor/GenEd.h"

#include "platform/system/text.h"

namespace quorvan {

std::string UpperCaseAscii(std::string_view text)
{
    return sys::UpperCase(text);
}

std::string DirectoryOf(std::string_view path)
{
    return ExtractDirectory(path);
}

std::string FileNameOf(std::string_view path)
{
    const std::size_t separator = path.rfind('\\');
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string InProgramDirectory(std::string_view name)
{
    // A name with a backslash anywhere is taken as it stands; a bare one gets the program's
    // directory in front.
    return name.find('\\') == std::string_view::npos ? ProgramDirectory().append(name) : std::string(name);
}

} // namespace quorvan
