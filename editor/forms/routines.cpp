// The log, names and directories, and colours.
#include "editor/orvforms.h"

#include "platform/system/drives.h"
#include "platform/system/environment.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvan {
namespace {

// The switch may stand anywhere among the arguments, in upper or lower case.
bool LogRequested()
{
    return std::ranges::any_of(sys::ProgramArguments(), [](const std::string& argument) {
        return sys::EqualIgnoringCase(argument, "-LOG");
    });
}

template <class Mix>
TColor MixChannels(TColor a, TColor b, Mix mix)
{
    return Rgb(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

} // namespace

// Set during static initialisation, before main runs. It is atomic because lines may be logged
// from several threads.
std::atomic<bool> LogEnabled = LogRequested();

// Either way a line goes out in one call, which the system does not mix with another thread's.
void LogWriteln(std::string_view line)
{
    if (!LogEnabled)
        return;
    if (Application)
        Application->LogWriteln(line);
    else
        std::puts(sys::ToUtf8(line).c_str());
}

TPathParts SplitPath(std::string_view path)
{
    // Without a separator, find_last_of gives npos, and adding 1 wraps it to 0: the directory is
    // empty and the whole path is the name.
    const std::size_t nameStart = path.find_last_of("/\\:") + 1;
    const std::string_view name = path.substr(nameStart);
    // Without a dot, rfind gives npos and min turns it into the length, so the extension is empty.
    // With one, the extension keeps its dot: C:/a/b.txt splits into C:/a\, b and .txt, since only
    // the last slash of the directory is converted.
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    TPathParts parts{std::string(path.substr(0, nameStart)), std::string(name.substr(0, dot)),
                     std::string(name.substr(dot))};
    if (parts.dir.ends_with('/'))
        parts.dir.back() = '\\';
    return parts;
}

std::string RemoveTrailingBackslash(std::string_view path)
{
    if (path.ends_with('\\'))
        path.remove_suffix(1);
    return std::string(path);
}

// The result has no backslash at its end, and only a backslash counts as a separator. A bare file
// name yields the current directory.
std::string ExtractDirectory(std::string_view path)
{
    const std::size_t separator = path.rfind('\\');
    if (separator == std::string_view::npos)
        return RemoveTrailingBackslash(CurrentDirectory());
    return std::string(path.substr(0, separator));
}

std::string CurrentDirectory()
{
    return sys::CurrentDirectory();
}

std::string ProgramDirectory()
{
    return sys::ProgramDirectory();
}

std::string ExeFileName()
{
    const TPathParts parts = SplitPath(sys::ProgramFile());
    // Whatever extension the program file has, or none, is replaced by .exe.
    return parts.dir + parts.name + ".exe";
}

std::string ExeDirectory()
{
    return ExtractDirectory(ExeFileName()) + '\\';
}

std::string TempDirectory()
{
    const std::string tmp = sys::GetEnvironment("TMP").value_or("");
    // An empty TMP counts as unset, so TEMP is asked next. If neither is set, the result is empty.
    return tmp.empty() ? sys::GetEnvironment("TEMP").value_or("") : tmp;
}

TColor MixColor(TColor a, TColor b)
{
    // Integer division drops the half: 255 and 0 give 127.
    return MixChannels(a, b, [](int first, int second) { return (first + second) / 2; });
}

TColor BlendColor(TColor first, TColor second, double shareOfSecond)
{
    // Wide enough for the exact product: in a double, 0.3 * 255 comes out as a tie, and is rounded up.
    const long double share = std::clamp(shareOfSecond, 0.0, 1.0);
    // Share 0 gives the first colour and share 1 the second. A quarter of the way from 200 to 100
    // is 200 - 25 = 175.
    return MixChannels(first, second,
                       [share](int a, int b) { return a - static_cast<int>(std::lround(share * (a - b))); });
}

} // namespace quorvan
