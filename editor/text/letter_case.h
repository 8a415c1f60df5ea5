// Upper and lower case in the two code pages that a document can be shown in.
#pragma once

namespace quorvan {

// `ansi` selects Windows-1252, otherwise code page 850. A character without a counterpart stays as it is.
char UpperCaseChar(char ch, bool ansi);
char LowerCaseChar(char ch, bool ansi);

} // namespace quorvan
