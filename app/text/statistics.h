// Counting the marked block, or the whole text when there is none.
#pragma once

#include <cstdint>

namespace quorvan {

class TEditor;

struct TTextCounts {
    std::int64_t characters = 0;
    std::int64_t words = 0;
    int lines = 0;
    int paragraphs = 0;
};

TTextCounts CountText(const TEditor& editor);

} // namespace quorvan
