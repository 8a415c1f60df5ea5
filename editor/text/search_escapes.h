// The two ways of writing a character that cannot be typed into a search or replace field.
#pragma once

#include <string>

namespace quorvan {

// "^I" is a control character and "#009" a decimal code. The first "#" without three digits ends the codes.
std::string ExpandSearchEscapes(std::string text);

} // namespace quorvan
