// Cuts a text buffer into the pieces that become lines.
#pragma once

#include "platform/system/full_text.h"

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

struct TFullPiece {
    sys::FullText text;
    bool endsLine = false;
};

// The same for text that keeps its real characters, from `pos` on, which moves behind the piece. A character
// whose stand-in a control character or a tab takes part in keeps only its stand-in.
TFullPiece TakeRawPiece(const sys::FullText& buffer, std::size_t& pos);
TFullPiece TakeTextPiece(const sys::FullText& buffer, std::size_t& pos, int tabSize, std::size_t maxLength);

} // namespace quorvan
