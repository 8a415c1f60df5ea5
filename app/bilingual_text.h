// A text of a table in both languages.
#pragma once

#include "editor/genedla.h"

namespace quorvan {

struct TBilingualText {
    const char* english = "";
    const char* german = nullptr; // none when it is the same

    const char* German() const { return german ? german : english; }
    std::string Current() const { return Choose(German(), english); }
};

} // namespace quorvan
