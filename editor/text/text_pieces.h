// Cuts a text buffer into the pieces that become lines.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

struct TTextPiece {
    std::string text;
    bool endsLine = false; // false: the buffer ended first
};

// These take the first piece off `buffer`. It ends at CR, LF or a pair of both.
TTextPiece TakeRawPiece(std::string_view& buffer);
// It also ends at `maxLength`. Tabs are expanded from its start, and control characters become blanks.
TTextPiece TakeTextPiece(std::string_view& buffer, int tabSize, std::size_t maxLength);

} // namespace quorvan
