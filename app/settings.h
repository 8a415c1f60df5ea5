// Settings as they travel between the editor and the settings notebook.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace quorvan {

// A boolean is the number 0 or 1.
using TSettingValue = std::variant<int, std::string>;

// By their keys in the profile.
using TSettingValues = std::map<std::string, TSettingValue>;

} // namespace quorvan
