/*
 * Turns a typed pattern into a filter that tests an entry twice: the pattern in its shown form
 * against the shown name, and the characters which that form loses against the host's name.
 */
#include "platform/cmd/wildcards.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::cmd {

sys::NameFilter WildcardFilter(std::string_view pattern, WildcardUse use)
{
    // Names are matched as they are shown. A character that shows otherwise, as "■" or a look-alike, must also be
    // there itself.
    std::string shown;
    std::vector<std::string> unshown;
    while (!pattern.empty()) {
        const std::string_view character = sys::TakeUtf8Character(pattern);
        const std::string shownCharacter =
            sys::HasWildcard(character) ? std::string(character) : sys::ShownName850(character);
        shown += shownCharacter;
        if (sys::ToUtf8(shownCharacter) != character)
            unshown.emplace_back(character);
    }

    // Captures copies, so the filter may outlive the text of the pattern. A hidden entry fails
    // here even if the wildcards match: `*` passes over `.profile`, `.*` does not.
    return [=](std::string_view name, std::string_view hostName) {
        const auto isThere = [hostName](const std::string& text) { return sys::Contains(hostName, text); };
        const bool hidden = name.starts_with('.') && !shown.starts_with('.');
        const bool matches =
            use == WildcardUse::Builtin ? sys::MatchesWildcard(shown, name) : sys::MatchesPattern(shown, name);
        return !hidden && matches && std::ranges::all_of(unshown, isThere);
    };
}

} // namespace quorvan::cmd
