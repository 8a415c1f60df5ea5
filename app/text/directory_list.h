// The text of the bottom panel.
#pragma once

#include <string>
#include <vector>

namespace quorvan {

// Each is given with its drive. A long one is shortened to "D:(...)\last", and two blanks follow each.
std::string DirectoryList(const std::vector<std::string>& directories);

} // namespace quorvan
