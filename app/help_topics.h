// The help panels that the program's windows open.
#pragma once

#include "editor/orvforms.h"

#include <string_view>

namespace quorvan {

// Pairs a panel's number with its name. Windows hand the number alone to SetHelpContext, while
// Show passes both to ShowHelpTopic, so the two must belong to the same panel.
struct THelpTopic {
    int panel;
    // A view that owns nothing: the constants below point it at string literals, which last for
    // the whole run.
    std::string_view name;

    void Show() const { ShowHelpTopic(panel, name); }
};

inline constexpr THelpTopic P_CONCEPT{3, "P_CONCEPT"};
inline constexpr THelpTopic P_TOPPANEL{4, "P_TOPPANEL"};
inline constexpr THelpTopic P_WPSINTEGRATION{6, "P_WPSINTEGRATION"};
inline constexpr THelpTopic P_NAVITREE{7, "P_NAVITREE"};
inline constexpr THelpTopic P_EDITORFONTS{17, "P_EDITORFONTS"};
inline constexpr THelpTopic P_SETTINGS{28, "P_SETTINGS"};
inline constexpr THelpTopic P_SETTINGGENERAL{29, "P_SETTINGGENERAL"};
inline constexpr THelpTopic P_SETTINGWINDOW{30, "P_SETTINGWINDOW"};
inline constexpr THelpTopic P_SETTINGSCROLL{31, "P_SETTINGSCROLL"};
inline constexpr THelpTopic P_SETTINGCOMPLETE{32, "P_SETTINGCOMPLETE"};
inline constexpr THelpTopic P_SETTINGVIO{33, "P_SETTINGVIO"};
inline constexpr THelpTopic P_SETTINGFEELING{34, "P_SETTINGFEELING"};
inline constexpr THelpTopic P_SETTINGLOADSAVE{35, "P_SETTINGLOADSAVE"};

} // namespace quorvan
