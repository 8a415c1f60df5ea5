// Names as words of a command line. Only ASCII has a meaning here, so these serve UTF-8 as well as code page 850.
#pragma once

#include <string>
#include <string_view>

namespace quorvan::sys {

// The word that the command processor reads back as exactly `name`. A plain name is unchanged; any other is put in
// double quotes, with "%" doubled: `"my work"`, `"a&b"`, `"100%%"`. A quoted word is never a switch of a built-in
// command, and its wildcards are not expanded for a program.
//
// The word may stand inside `/K "..."`, and may be joined to further plain or quoted text without a blank.
// A relative file name that begins with "-" still looks like an option to a program: see QuoteFileName.
std::string QuoteWord(std::string_view name);

// QuoteWord, with ".\" before a leading "-" or "+", so that no program takes the file for an option.
std::string QuoteFileName(std::string_view name);

// The inverse of QuoteWord: the word without its quotes and escapes. Variables are not expanded, and an unclosed
// double quote runs to the end.
std::string UnquoteWord(std::string_view word);

// The word that sh reads back as exactly `word`: unchanged when it holds nothing that sh would take for syntax,
// else in single quotes. Bytes beyond ASCII pass as they are.
std::string QuoteForShell(std::string_view word);

} // namespace quorvan::sys
