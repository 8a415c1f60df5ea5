/*
 * Recognises bracketed drive paths at the start of prompt lines. FindPromptLines cuts a transcript
 * at each CR LF and hands the lines that start with a bracket to ExtractPromptPath, whose result
 * also tells it where the prompt ends and the command begins. ClosingBracket decides which bracket
 * ends the path, and may ask the file system for that.
 */
#include "shell/text/prompts.h"

#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;

// A directory's name may hold brackets itself, and so may the command behind it. The longest path that exists
// counts; failing that, the bracket that pairs up, or the first.
std::size_t ClosingBracket(std::string_view prompt)
{
    const std::size_t first = prompt.find(']');
    // With a single closing bracket, or none, this loop does nothing and the disk is not asked.
    // Otherwise it goes from the last bracket down.
    for (std::size_t i = prompt.rfind(']'); i != first; i = prompt.rfind(']', i - 1)) {
        if (sys::DirectoryExists(prompt.substr(1, i - 1)))
            return i;
    }
    int depth = 0;
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '[')
            ++depth;
        else if (prompt[i] == ']' && --depth == 0)
            return i;
    }
    return first;
}

} // namespace

std::string ExtractPromptPath(std::string_view text, bool allowOpen)
{
    constexpr std::string_view kShortest = "[C:\\]";

    const std::size_t open = text.find('[');
    if (open == npos)
        return {};
    const std::string_view prompt = sys::TrimRight(text.substr(open), " ");
    if (prompt.size() < kShortest.size() || prompt.substr(2, 2) != ":\\" || !(allowOpen || prompt.ends_with(']')))
        return {};
    const std::size_t close = allowOpen ? ClosingBracket(prompt) : prompt.size() - 1;
    return close == npos ? std::string() : std::string(prompt.substr(1, close - 1));
}

std::vector<TPromptLine> FindPromptLines(std::string_view transcript)
{
    constexpr std::string_view kLineEnd = "\r\n";

    std::vector<TPromptLine> found;
    std::size_t end = 0;
    for (int paragraph = 1; (end = transcript.find(kLineEnd)) != npos; ++paragraph) {
        const std::string_view line = transcript.substr(0, end);
        transcript.remove_prefix(end + kLineEnd.size());
        if (paragraph == 1 || !line.starts_with('['))
            continue;
        // The 2 stands for the brackets: "[C:\WORK]dir" gives a path of 7 characters, a prompt of
        // 9 and the command "dir". Both are views into the caller's transcript, which must outlive
        // them.
        if (const std::string path = ExtractPromptPath(line, true); !path.empty())
            found.push_back({line.substr(0, path.size() + 2), line.substr(path.size() + 2), paragraph});
    }
    return found;
}

} // namespace quorvan
