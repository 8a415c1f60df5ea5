// A help file is UTF-8 text that holds numbered panels:
//
//     @panel 3 P_CONCEPT Title    starts a panel; a @subpanel is listed under the @panel before it
//     @index term; term           enters the panel in the index
//     @comment text
//     # Heading
//     - An item of a list
//     | cell | cell |             a row of a table, whose first row is its head
//
// Other lines carry on the paragraph or item before them, and an empty line ends it. Within a text there are
// `code`, **emphasis** and [links](3) to a panel number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

struct THelpPanel {
    int number = 0;
    std::string name;
    std::string title;
    bool nested = false;
    std::vector<std::string> indexTerms = {};
    std::string html = {};

    bool operator==(const THelpPanel&) const = default;
};

std::vector<THelpPanel> ParseHelpFile(std::string_view text);

} // namespace quorvan
