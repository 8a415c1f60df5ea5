// Whether text that matches in the code page matches in its real characters too.
#pragma once

#include "platform/system/full_text.h"

#include <span>

namespace quorvan {

// A search text matches a line's text from `offset` on, for `length` characters. The match holds when their real
// characters agree as well: a stand-in of the search agrees only with one of the same character at the same place,
// and a stand-in of the line never with a plain character, so a typed ■ finds a real ■ alone. Without `matchCase`,
// the letters of Latin Extended-A, Greek and Cyrillic agree in either case.
bool RealCharactersAgree(std::span<const sys::StandIn> line, std::span<const sys::StandIn> search,
                         std::size_t offset, std::size_t length, bool matchCase);

} // namespace quorvan
