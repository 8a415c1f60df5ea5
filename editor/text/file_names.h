// The names of the files that the editor makes by itself.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

// `notes.bak` for `notes.txt`, or with `append` `notes.txt.bak`. Never the name of the file itself.
std::string BackupFileName(std::string_view path, bool append);

// A short name without extension, made of the first words of a text in code page 850. It may be empty.
std::string NameFromText(std::string_view text);

} // namespace quorvan
