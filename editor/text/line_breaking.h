// Where a paragraph is broken into lines. Breaking never adds or drops a character: a continued line keeps the
// blank it was broken at, so the lines of a paragraph, put end to end, are its text.
#pragma once

#include "platform/system/full_text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

constexpr char kSoftHyphen = '\xF0';

// The length of the first line of a text that is longer than the wrap column: up to its last blank, which may
// stand one column further right, or the wrap column itself when there is no blank.
std::size_t FirstLineLength(std::string_view text, int wrapColumn);

// At least one line. The last is empty when the text ends in the blank behind a full line.
std::vector<std::string_view> BreakParagraph(std::string_view text, int wrapColumn);

// Whether the first word of the next line has room in place of the soft hyphen that ends a line.
bool FitsWithoutHyphen(std::string_view hyphenated, std::string_view next, int wrapColumn);

enum class TLineEnding { Wrapped, CrLf, EndOfText };

// Hands out a text line by line, with its tabs expanded. Only the pair CR LF ends a line. The last line comes
// with EndOfText, also when it is empty.
void BreakText(std::string_view text, int wrapColumn, const std::function<void(std::string, TLineEnding)>& take);
// The same with the real characters. A look-alike of several characters that a line break cuts keeps only what
// shows.
void BreakText(const sys::FullText& text, int wrapColumn,
               const std::function<void(sys::FullText, TLineEnding)>& take);

} // namespace quorvan
