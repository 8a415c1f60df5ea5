// Takes the plain text out of an MS Word DOC file.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

bool IsMsDocFile(std::string_view contents);

// The text in Windows-1252 with CR LF line ends, less its fields. Empty when the header points outside the file.
std::string ImportMsDoc(std::string_view contents);

} // namespace quorvan
