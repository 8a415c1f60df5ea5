// The help panels that the main window opens.
#pragma once

#include <string_view>

namespace quorvan {

struct THelpTopic {
    int panel;
    std::string_view name;
};

inline constexpr THelpTopic P_CONCEPT{3, "P_CONCEPT"};
inline constexpr THelpTopic P_TOPPANEL{4, "P_TOPPANEL"};
inline constexpr THelpTopic P_WPSINTEGRATION{6, "P_WPSINTEGRATION"};
inline constexpr THelpTopic P_EDITORFONTS{17, "P_EDITORFONTS"};

} // namespace quorvan
