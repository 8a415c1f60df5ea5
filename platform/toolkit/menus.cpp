#include "platform/toolkit/menus.h"

#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/hooks.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/threads.h"

#include <QMenu>

namespace quorvan {
namespace {

// A menu on the screen. It outlives its items when a handler frees them.
class TMenuWidget : public QMenu {
public:
    explicit TMenuWidget(TPopupMenu& menu) : QMenu(DialogParent(menu.Control())), FMenu(menu)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        Fill(*this, menu);
        ShowStates();
    }

private:
    struct TEntry {
        QAction* action;
        TMenuItem* item;
        std::weak_ptr<const void> lifetime;
    };

    void Fill(QMenu& widget, TMenuItem& parent)
    {
        for (TMenuItem* item : parent.Items()) {
            if (item->caption == kMenuSeparator) {
                widget.addSeparator();
            } else if (item->Items().empty()) {
                Connect({widget.addAction(CaptionToQt(item->caption)), item, item->Lifetime()}, parent);
            } else {
                QMenu* submenu = widget.addMenu(CaptionToQt(item->caption));
                Connect({submenu->menuAction(), item, item->Lifetime()}, parent);
                Fill(*submenu, *item);
            }
        }
    }

    void Connect(const TEntry& entry, TMenuItem& parent)
    {
        FEntries.push_back(entry);
        connect(entry.action, &QAction::hovered, [this, entry, &parent] {
            if (!entry.lifetime.expired())
                Highlight(parent, *entry.item);
        });
        connect(entry.action, &QAction::triggered, [entry] {
            PostToWindowThread([entry] {
                if (!entry.lifetime.expired())
                    entry.item->Click();
            });
        });
    }

    void Highlight(TMenuItem& parent, TMenuItem& item)
    {
        const TControl* control = FMenu.Control();
        if (TForm* form = control ? control->Form() : nullptr)
            form->MenuItemFocus(&parent == &FMenu ? nullptr : &parent, &item);
        ShowStates();
    }

    void ShowStates()
    {
        for (const auto& [action, item, lifetime] : FEntries) {
            if (lifetime.expired())
                continue;
            action->setEnabled(item->enabled);
            action->setCheckable(item->checked);
            action->setChecked(item->checked);
        }
    }

    TPopupMenu& FMenu;
    std::vector<TEntry> FEntries;
};

struct TStateItem {
    const char* german;
    const char* english;
    TWindowState state;
};

constexpr TStateItem kStateItems[] = {
    {"~Wiederherstellen", "~Restore", wsNormal},
    {"Mi~nimieren", "Mi~nimize", wsMinimized},
    {"Ma~ximieren", "Ma~ximize", wsMaximized},
};

} // namespace

TMenuItem* TMenuItem::Add(std::string_view itemCaption)
{
    TMenuItem* item = FItems.emplace_back(Create<TMenuItem>(this));
    item->caption = itemCaption;
    return item;
}

void TMenuItem::Destroy()
{
    if (auto* parent = dynamic_cast<TMenuItem*>(Owner()))
        std::erase(parent->FItems, this);
    TComponent::Destroy();
}

// Either handler may free the item, so all that is needed of it is taken first.
void TMenuItem::Click()
{
    if (!enabled)
        return;
    TMenuItem* root = this;
    while (auto* parent = dynamic_cast<TMenuItem*>(root->Owner()))
        root = parent;
    const auto* menu = dynamic_cast<TPopupMenu*>(root);
    TControl* target = menu && command != 0 ? menu->Control() : nullptr;
    const int itemCommand = command;
    if (const auto handler = OnClick)
        handler(this);
    if (target)
        target->CommandEvent(itemCommand);
}

TControl* TPopupMenu::Control() const
{
    return PopupControl ? PopupControl : dynamic_cast<TControl*>(Owner());
}

void TPopupMenu::Popup(TPoint screenPoint)
{
    if (SeamHooks)
        SeamHooks->Popup(*this, screenPoint);
    else
        (new TMenuWidget(*this))->popup(ToGlobal(screenPoint));
}

void TSysMenu::SetupComponent()
{
    TForm* form = Control()->Form();
    for (const TStateItem& item : kStateItems)
        Add({})->OnClick = [form, state = item.state](TMenuItem*) { form->SetWindowState(state); };
    Add({})->OnClick = [form](TMenuItem*) { form->Close(); };
    UpdateWindowItems();
}

void TSysMenu::UpdateWindowItems()
{
    auto item = Items().begin();
    for (const auto& [german, english, state] : kStateItems) {
        (*item)->caption = FromQt(Translated(german, english));
        (*item)->enabled = state != Control()->Form()->WindowState();
        ++item;
    }
    (*item)->caption = FromQt(Translated("Sch~ließen\tAlt+F4", "~Close\tAlt+F4"));
}

} // namespace quorvan
