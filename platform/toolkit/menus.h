// Popup menus. In a caption "~" marks the mnemonic and a tab precedes the key text; "-" is a separator.
#pragma once

#include "platform/toolkit/components.h"
#include "platform/toolkit/geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

class TControl;
class TForm;

inline constexpr std::string_view kMenuSeparator = "-";

// An item that has items is a submenu.
class TMenuItem : public TComponent {
public:
    TMenuItem* Add(std::string_view itemCaption); // a new last item, which this one owns
    const std::vector<TMenuItem*>& Items() const { return FItems; }

    void Click(); // as the user would; nothing happens while it is disabled

    std::string caption;
    bool checked = false;
    bool enabled = true;
    int command = 0; // other than 0: goes to CommandEvent of the menu's PopupControl
    std::function<void(TMenuItem* sender)> OnClick;

protected:
    void Destroy() override;

private:
    std::vector<TMenuItem*> FItems;
};

// The root of a tree of items.
class TPopupMenu : public TMenuItem {
public:
    // Returns at once. The chosen item is clicked after the menu has gone, so its handler may free the menu.
    void Popup(TPoint screenPoint);

    // Its form hears of highlighted items. When none is set, the owner stands for it.
    TControl* PopupControl = nullptr;
    TControl* Control() const;
};

// The menu of a form, which starts with Restore, Minimize, Maximize and Close. See TForm::SystemMenu.
class TSysMenu : public TPopupMenu {
public:
    void UpdateWindowItems(); // to the current language and the state of the form

protected:
    void SetupComponent() override;
};

} // namespace quorvan
