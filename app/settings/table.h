// The one list of the settings. The profile and the notebook both go by it.
#pragma once

#include "app/settings.h"

#include <functional>
#include <string_view>
#include <vector>

namespace quorvan {

class tQuorvanEditor;

inline constexpr std::string_view kSettingsSection = "QUORVAN1";
inline constexpr char kPcFontKey[] = "Fontnr_IBM";
inline constexpr char kAnsiFontKey[] = "Fontnr_WIN";
inline constexpr int kSmallestWindow = 100; // in pixels, either way

struct TSetting {
    struct TRange {
        int min = 0;
        int max = 0;
    };
    enum class Storage { Number, Boolean, Binary, Text };
    using Condition = std::function<bool(tQuorvanEditor&)>;

    const char* key;
    Storage storage;
    TSettingValue fallback; // also stands in for a stored number outside the range
    TRange range;
    std::function<TSettingValue(tQuorvanEditor&)> get;
    std::function<void(tQuorvanEditor&, const TSettingValue&)> set;
    Condition inProfile = nullptr; // otherwise it is neither read nor written; none: always
};

// In the order in which they are loaded. Some ranges depend on the screen and on the editor's font list.
std::vector<TSetting> Settings(const tQuorvanEditor& editor);

} // namespace quorvan
