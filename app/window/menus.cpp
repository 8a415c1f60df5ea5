// Building the menus from their tables, and running what is chosen.
#include "app/qvanfront.h"
#include "app/window/menu_entries.h"

#include <algorithm>

namespace quorvan {
namespace {

std::string ShortcutText(const TMenuEntry& entry, TKeystrokeMap map)
{
    const std::string other = entry.otherKeys.Current();
    // Under a map other than WordStar, an entry with only WordStar keys still shows those.
    const std::string keys = map == kmWordstar || other.empty() ? entry.wordstarKeys.Current() : other;
    // The tab splits caption and shortcut; without keys it is left out too.
    return keys.empty() ? keys : '\t' + keys;
}

} // namespace

void tQuorvanEditor::AddMenuEntries(TMenuItem& parent, std::span<const TMenuEntry> entries)
{
    for (const TMenuEntry& entry : entries) {
        TMenuItem* item =
            AddMenuItem(&parent, entry.caption.Current() + ShortcutText(entry, GetKeystrokeMap()), this);
        // Points into the static table, which outlives the menu items.
        FMenuEntries[item] = &entry;
        AddMenuEntries(*item, entry.submenu);
        if (entry.listsFonts)
            FFontMenu = item;
    }
}

// Forgets the items below the parent, at all depths. It must run before the menu is freed, or
// UpdateMenuItems would go on to write to dead items. Items of the system menu stay registered.
void tQuorvanEditor::RemoveMenuEntries(const TMenuItem& parent)
{
    for (TMenuItem* item : parent.Items()) {
        FMenuEntries.erase(item);
        RemoveMenuEntries(*item);
    }
}

void tQuorvanEditor::BuildContextMenu()
{
    if (FPopupMenu) {
        RemoveMenuEntries(*FPopupMenu);
        FPopupMenu->Free();
    }
    FMenuLanguage = GetLanguage();
    FMenuKeystrokeMap = GetKeystrokeMap();
    FPopupMenu = Create<TPopupMenu>(this);
    AddMenuEntries(*FPopupMenu, ContextMenuEntries());

    // The old font items went with the old menu. FFontMenu already points to the new submenu, set
    // by AddMenuEntries just before.
    FFontMenuItems.clear();
    for (int index = 1; index <= FontCount(); ++index)
        FontListChanged(static_cast<TFontNumber>(index), flPcFonts);
    FontChanged(FontNumber());
}

void tQuorvanEditor::BuildSystemMenuItems()
{
    AddMenuEntries(FForm->SystemMenu(), SystemMenuEntries());
}

// The position in FFontMenuItems plus one is the font number, on which FontChanged and MenuEvent
// rely, so fonts must be added in ascending order without gaps.
void tQuorvanEditor::FontListChanged(TFontNumber index, TFontListKind kind)
{
    if (kind == flPcFonts && FFontMenu)
        FFontMenuItems.push_back(
            AddMenuItem(FFontMenu, std::to_string(index) + ' ' + FontEntry(index).MenuText, this));
}

void tQuorvanEditor::FontChanged(TFontNumber number)
{
    int index = 0;
    // The counter starts at one: for font 3, the third item is checked and the others are cleared.
    for (TMenuItem* item : FFontMenuItems)
        item->checked = ++index == number;
}

void tQuorvanEditor::UpdateMenuItems(TMenuItem* /*menu*/)
{
    for (const auto& [item, entry] : FMenuEntries) {
        // An entry without a query is enabled and unchecked. Font items are not in this map, so
        // their check marks survive.
        item->enabled = !entry->enabled || entry->enabled(*this);
        item->checked = entry->checked && entry->checked(*this);
    }
}

void tQuorvanEditor::MenuEvent(TMenuItem* item)
{
    LogWriteln("MenuEvent");
    TQvanFeatureEditor::MenuEvent(item);
    FOCUS();
    // Fonts are looked up first, as they have no table entry and at() would throw for them. An
    // item found at offset 2 selects font 3.
    if (const auto font = std::ranges::find(FFontMenuItems, item); font != FFontMenuItems.end())
        SetFontIndex(static_cast<TFontNumber>(font - FFontMenuItems.begin() + 1), FontNumber());
    else if (const TMenuEntry::Action& action = FMenuEntries.at(item)->action)
        action(*this);
}

} // namespace quorvan
