/*
 * Turns a place in a line of output into a path by trying the stretches of text around it on the
 * disk. NameAtPosition collects them, longest first, resolves each against the given directory and
 * returns the first that exists; if none does, it falls back on ResolveNameToPath, which also
 * knows commands. AnnouncedDirectory supplies the directory that a line gives for those below. The
 * helpers cut views out of one text, and Part turns a view back into full text by its offset.
 */
#include "features/output_names.h"

#include "features/command_index.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <functional>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kColumnGap = "  ";
constexpr std::string_view kListingHeading = "Directory of ";
constexpr std::string_view kSignsBeforeName = "<>\"'`([";
constexpr std::string_view kSignsAfterName = "\"'`)],;.";

// On each side of the place. Every combination is looked for on the disk.
constexpr std::size_t kWordsTried = 5;
// A paragraph may hold megabytes, which must not reach a message box or the command line as one name.
constexpr std::size_t kCharactersTried = 255;

bool Exists(const sys::FullText& path)
{
    return sys::StartsWithDrive(path.text) && sys::QueryFile(path).has_value();
}

// The part of `full` that `view`, a view into its text, shows.
sys::FullText Part(const sys::FullText& full, std::string_view view)
{
    // The offset is a difference of pointers, so trimmed and cut views will do, but a view into a
    // copy of the text will not.
    return full.Substr(static_cast<std::size_t>(view.data() - full.text.data()), view.size());
}

// `src/main.c` for `src/main.c:12:5:`, `'src/main.c',` or `>src/main.c`.
std::string_view Undecorated(std::string_view name)
{
    name = sys::TrimLeft(name, kSignsBeforeName);
    // Without a blank, npos + 1 wraps to 0 and the search starts at the front. The colon of a
    // drive is passed over: "C:\a.c:12" is cut at 6, not at 1.
    std::size_t colon = name.find(':', name.rfind(' ') + 1);
    while (colon != npos && name.substr(colon).starts_with(":\\"))
        colon = name.find(':', colon + 1);
    return sys::TrimRight(name.substr(0, colon), kSignsAfterName);
}

// Both begin with the nearest.
std::vector<std::size_t> WordStarts(std::string_view text, std::size_t index)
{
    std::vector<std::size_t> starts;
    // The test before the decrement lets index 0 be tried and stops before the unsigned number
    // wraps.
    for (std::size_t i = index + 1; i-- > 0 && starts.size() < kWordsTried;) {
        if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == ']'))
            starts.push_back(i);
    }
    return starts;
}

std::vector<std::size_t> WordEnds(std::string_view text, std::size_t index)
{
    std::vector<std::size_t> ends;
    for (std::size_t i = index + 1; i <= text.size() && ends.size() < kWordsTried; ++i) {
        if (text[i - 1] != ' ' && (i == text.size() || text[i] == ' '))
            ends.push_back(i);
    }
    return ends;
}

std::string_view Between(std::string_view gap, std::string_view text, std::size_t index)
{
    // In "a.c  my file  9", index 8 gives start 5 and end 12, hence "my file".
    const std::size_t before = text.rfind(gap, index);
    const std::size_t start = before == npos ? 0 : before + gap.size();
    return sys::Trim(text.substr(start, text.find(gap, index) - start));
}

std::vector<std::string_view> PossibleNames(std::string_view text, std::size_t index)
{
    std::vector<std::string_view> names = {Between(kColumnGap, text, index)};
    for (const std::size_t start : WordStarts(text, index)) {
        for (const std::size_t end : WordEnds(text, index))
            names.push_back(text.substr(start, end - start));
    }
    // At most 5 * 5 + 1 names, so that "my file.txt" is tried before "my".
    std::ranges::sort(names, std::greater(), &std::string_view::size);
    return names;
}

} // namespace

sys::FullText ResolveNameToPath(const sys::FullText& written, const sys::FullText& directory,
                                const TDirectoryMemory& memory)
{
    std::string_view name = Undecorated(written.text);
    // "file=C:\a" has its colon at 6, so 5 characters go and "C:\a" is left.
    if (const std::size_t colon = name.find(":\\"); colon != npos && colon > 0 && sys::IsLetter(name[colon - 1]))
        name.remove_prefix(colon - 1);
    const sys::FullText full = Part(written, name);
    sys::FullText path = memory.FullPath(full, directory);
    const bool isCommand = !Exists(path) && !sys::HasWildcard(name) && TIndexSearch().FindFirstMatch(name);
    return isCommand ? full : path;
}

std::optional<sys::FullText> NameAtPosition(const sys::FullText& full, std::size_t index,
                                            const sys::FullText& directory, const TDirectoryMemory& memory)
{
    std::string_view text = full.text;
    // The bounds test also catches the step back from index 0, which wraps to a huge number.
    const auto isText = [text](std::size_t i) { return i < text.size() && text[i] != ' '; };
    // A click on the right half of a character puts the cursor behind it.
    if (!isText(index) && !isText(--index))
        return std::nullopt;
    // For index 1000, 745 characters are skipped, the index becomes 255 and at most 510 characters
    // remain. The text is still a view into `full`, as Part needs.
    const std::size_t skipped = index - std::min(index, kCharactersTried);
    index -= skipped;
    text = text.substr(skipped, index + kCharactersTried);

    for (const std::string_view written : PossibleNames(text, index)) {
        // The form as written goes first, since the signs may belong to the name.
        for (const std::string_view name : {written, Undecorated(written)}) {
            if (name.empty())
                continue;
            if (sys::FullText path = memory.FullPath(Part(full, name), directory); Exists(path))
                return path;
        }
    }
    const std::string_view word = Between(" ", text, index);
    if (Undecorated(word).empty())
        return std::nullopt;
    // This can succeed where the loop failed, since ResolveNameToPath also drops what stands
    // before a drive, as in "file=C:\a".
    if (sys::FullText path = ResolveNameToPath(Part(full, word), directory, memory); Exists(path))
        return path;
    return ResolveNameToPath(Part(full, Between(kColumnGap, text, index)), directory, memory);
}

std::optional<sys::FullText> AnnouncedDirectory(const sys::FullText& full, std::string_view promptPath)
{
    const std::string_view text = full.text;
    const std::size_t heading = text.find(kListingHeading);
    const std::size_t start = heading != npos ? heading + kListingHeading.size() : text.find(promptPath);
    if (start == npos)
        return std::nullopt;
    const sys::FullText path = Part(full, sys::TrimRight(text.substr(start), "\\"));
    // Behind a heading a drive in front is enough. Without one the whole rest of the line must be
    // a directory, so that a message about a file below the prompt's path does not count.
    if (!sys::StartsWithDrive(path.text) ||
        (heading == npos && !sys::DirectoryExists(Part(full, text.substr(start)))))
        return std::nullopt;
    return path;
}

} // namespace quorvan
