#include "editor/text/file_names.h"

#include "editor/orvforms.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr std::string_view kBackupExtension = ".bak";

constexpr std::size_t kMaxNameLength = 26;
// A long name marks one of its word gaps as the place to break an icon's title.
constexpr std::size_t kTitleLineLength = 13;
constexpr char kTitleBreak = '^';
constexpr char kWordGap = '_';

bool FitsInName(char ch)
{
    constexpr std::string_view kGermanLetters = "üäÄöÖÜß"_850;
    return sys::IsLetter(ch) || sys::IsDigit(ch) || kGermanLetters.find(ch) != std::string_view::npos;
}

} // namespace

std::string BackupFileName(std::string_view path, bool append)
{
    const TPathParts parts = SplitPath(path);
    // `.profile` and `.bashrc` must not share one backup.
    const bool keepExtension = append || parts.name.empty() || sys::EqualIgnoringCase(parts.ext, kBackupExtension);
    if (!keepExtension)
        path.remove_suffix(parts.ext.size());
    return std::string(path).append(kBackupExtension);
}

std::string NameFromText(std::string_view text)
{
    std::string name;
    for (const char ch : text) {
        if (name.size() >= kMaxNameLength)
            break;
        if (FitsInName(ch)) {
            name += ch;
        } else if (ch == ' ' && !name.empty() && name.back() != kWordGap) {
            const bool breaks = name.size() > kTitleLineLength && name.find(kTitleBreak) == std::string::npos;
            name += breaks ? kTitleBreak : kWordGap;
        }
    }
    return name;
}

} // namespace quorvan
