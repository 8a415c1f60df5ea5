// The context menu and the additions to the system menu, as tables.
#pragma once

#include "app/bilingual_text.h"

#include <functional>
#include <vector>

namespace quorvan {

class tQuorvanEditor;

struct TMenuEntry {
    using Action = std::function<void(tQuorvanEditor&)>;
    using State = std::function<bool(tQuorvanEditor&)>;

    TBilingualText caption;
    Action action = nullptr;
    TBilingualText wordstarKeys = {};
    TBilingualText otherKeys = {}; // when empty, the WordStar keys are shown with every key map
    State enabled = nullptr;
    State checked = nullptr;
    std::vector<TMenuEntry> submenu = {};
    bool listsFonts = false; // behind the entries of its submenu
};

const std::vector<TMenuEntry>& ContextMenuEntries();
const std::vector<TMenuEntry>& SystemMenuEntries();

} // namespace quorvan
