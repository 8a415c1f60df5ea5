/*
 * Describes the context menu and the additions to the system menu as tables, where an entry pairs
 * its captions with an action, shortcut texts, state queries or a submenu. Each public function
 * builds its table on the first call and then hands out the same one, with the submenus nested in
 * it by value. AddMenuEntries turns a table into menu items and keeps the address of each entry,
 * so a table must stay unchanged and in place once built. Actions and state queries get the editor
 * as an argument because one table serves all windows. The shortcut texts are only shown: changing
 * one here binds no key.
 */
#include "app/window/menu_entries.h"

#include "app/help_topics.h"
#include "app/qvanfront.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

using Editor = tQuorvanEditor;
using Entries = std::vector<TMenuEntry>;
using Role = Editor::TColorRole;

// Has a caption but no action, so MenuEvent finds an empty function and does nothing if such an
// item is reported.
const TMenuEntry kSeparator{{kMenuSeparator.data()}};
// A blank, not an empty text: ShortcutText falls back to the WordStar keys when the other keys are
// empty. With this, "Save as" shows Ctrl-KA under the WordStar map and a blank otherwise.
constexpr TBilingualText kNoKeys{" "};

// The topic is captured by value, since the action runs long after this call has returned.
TMenuEntry::Action Help(THelpTopic topic)
{
    return [topic](Editor&) { topic.Show(); };
}

// Binds the role now and takes the editor later, so four entries share one dialog call and colour
// the window whose menu was used.
TMenuEntry::Action ColorDialog(Role role)
{
    return [role](Editor& editor) { editor.ChooseColor(role); };
}

// Gives the call the signature of an Action, so that both menus can name it directly.
void HelpContents(Editor& /*editor*/)
{
    ShowHelpContents();
}

void FontDialog(Editor& editor)
{
    editor.ShowFontDialog(editor.FontNumber());
}

// Selecting must come first, as the copy takes what is selected. The earlier selection is not
// restored afterwards.
void CopyAll(Editor& editor)
{
    editor.SelectAll();
    editor.CopyToClipboard();
}

// The tables are laid out by hand, so that each entry starts a line and its two languages stand together.
// clang-format off

Entries SearchMenu()
{
    // The positions after the action are the WordStar keys, then the other keys: searching again
    // shows Ctrl-L under the WordStar map and Ctrl-G under another.
    return {
        {{"~Find", "~Suchen"}, &Editor::FindCmd, {"Ctrl+QF", "Strg-QF"}, {"Ctrl-F", "Strg-F"}},
        {{"Re~place", "Aus~tauschen"}, &Editor::ReplaceCmd, {"Ctrl-QA", "Strg-QA"}, {"Ctrl-R", "Strg-R"}},
        {{"F~ind/replace again", "Such/aust. w~iederh."}, &Editor::SearchAgainCmd,
         {"Ctrl-L", "Strg-L"}, {"Ctrl-G", "Strg-G"}},
    };
}

Entries SessionMenu()
{
    // The last value of "Save" is its enabled query, so the item is grey while the text is
    // unmodified. A new session starts in the directory that is current when the item is chosen,
    // not when the table is built.
    return {
        {{"New ~session", "Neue ~Sitzung"},
         [](Editor& editor) { editor.StartNewSession(editor.GetActualDirectory()); }},
        {{"~Additional Window", "~Weiteres Fenster"}, &Editor::OpenNewView,
         {"Ctrl-QW", "Strng-QW"}, {"Ctrl-W", "Strng-W"}},
        {{"~Save", "~Sichern"}, &Editor::SaveCommand, {"Ctrl-KS", "Strg-KS"}, {"Ctrl-S, F2", "Strg-S, F2"},
         &Editor::GetModified},
        {{"Save ~as", "Sichern ~unter"}, &Editor::SaveAsDialog, {"Ctrl-KA", "Strg-KA"}, kNoKeys},
        {{"E~xit", "~Beenden"}, &Editor::Close, {"Ctrl-KQ", "Strg-KQ"}, kNoKeys},
    };
}

Entries FontMenu()
{
    // The closing separator divides these entries from the fonts, which FontListChanged appends
    // behind them at run time.
    return {
        {{"~next (\"Enlarge\")", "~nächste"_850}, &Editor::SelectNextFont, {"Ctrl-OE", "Strng-OE"}},
        {{"~last (\"Reduce\")", "~vorherige"}, &Editor::SelectPreviousFont, {"Ctrl-OR", "Strng-OR"}},
        {{"~Other Font", "~Weitere Schrift"}, FontDialog},
        {{"~Help Fonts", "~Hilfe Schriften"}, Help(P_EDITORFONTS)},
        kSeparator,
    };
}

Entries OptionsMenu()
{
    // Designated initializers skip the shortcut fields where an entry has a state or a submenu.
    // Only one entry may set listsFonts: AddMenuEntries remembers a single font menu, and the last
    // one found would win.
    return {
        {{"~Settings", "~Einstellungen"}, &Editor::ShowSettingsNotebook, {"Ctrl-OO", "Strng-OO"}, kNoKeys},
        {.caption = {"~Word Wrap", "~Zeilenumbruch"},
         .action = [](Editor& editor) { editor.SetWrapAtWindow(!editor.GetWrapAtWindow()); },
         .checked = &Editor::GetWrapAtWindow},
        kSeparator,
        {{"~Foreground Color", "~Vordergrundfarbe"}, ColorDialog(Role::Text)},
        {{"~Background Color", "~Hintergrundfarbe"}, ColorDialog(Role::Background)},
        {{"Foregr.Col Stderr", "Vordergr.f. Stderr"}, ColorDialog(Role::StderrText)},
        {{"Backgr.Col Stderr", "Hintergr.f. Stderr"}, ColorDialog(Role::StderrBackground)},
        {{"~Invert Color", "~Invertiere Farbe"}, &Editor::InvertColors},
        {{"~Default Colors", "S~tandardfarben"}, &Editor::RestoreDefaultColors},
        {.caption = {"S~elect Font", "~Schrift auswählen"_850}, .submenu = FontMenu(), .listsFonts = true},
    };
}

Entries HelpMenu()
{
    return {
        {{"~Contents", "~Inhaltsverzeichnis"}, HelpContents},
        {{"Inde~x"}, [](Editor&) { ShowHelpIndex(); }},
        {{"~Basic Concept", "grundlegendes ~Konzept"}, Help(P_CONCEPT)},
        {{"~Top Panel", "Obere ~Schalterleiste"}, Help(P_TOPPANEL)},
        {{"~WPS Integration"}, Help(P_WPSINTEGRATION)},
        {{"~About", "~Programminfo"}, &Editor::ShowAbout},
    };
}

} // namespace

const Entries& ContextMenuEntries()
{
    // The queries for block and clipboard run when UpdateMenuItems is called, not while the table
    // is built.
    static const Entries entries = {
        {.caption = {"~Copy", "~Kopieren"}, .action = &Editor::CopyToClipboard, .enabled = &Editor::HasBlock},
        {.caption = {"~Paste", "~Einfügen"_850}, .action = &Editor::PasteFromClipboard,
         .enabled = [](Editor&) { return ClipboardHasFormat(); }},
        {.caption = {"~Delete", "~Löschen"_850}, .action = &Editor::DeleteBlockCmd, .enabled = &Editor::HasBlock},
        {{"Delete word", "Lösche Wort"_850}, &Editor::DeleteWordRight, {"Ctrl-T", "Strg-T"}},
        {{"Paste buffer", "Puffer einf."}, &Editor::Undelete, {"Ctrl-U", "Strg-U"}},
        {{"Select ~All", "~Alles ausw."}, &Editor::SelectAll},
        kSeparator,
        {{"~Navigation Tree", "~Navigationsbaum"}, &Editor::ShowNavigationTree, {"F3"}},
        {.caption = {"~Search", "~Suchen"}, .submenu = SearchMenu()},
        {.caption = {"~Session", "~Sitzung"}, .submenu = SessionMenu()},
        {.caption = {"~Options", "~Optionen"}, .submenu = OptionsMenu()},
        {.caption = {"~Help", "~Hilfe"}, .submenu = HelpMenu()},
    };
    return entries;
}

const Entries& SystemMenuEntries()
{
    // Starts with a separator because these entries go behind the ones the system menu already
    // has. They carry no enabled query, so Copy and Paste stay enabled here, unlike in the context
    // menu.
    static const Entries entries = {
        kSeparator,
        {{"~Help", "~Hilfe"}, HelpContents, {"F1"}},
        {{"~Font", "~Schrift"}, FontDialog},
        {{"Cop~y", "Kop~ieren"}, &Editor::CopyToClipboard},
        {{"Copy ~All", "~Alles Kopieren"}, CopyAll},
        {{"~Paste", "Einf~ügen"_850}, &Editor::PasteFromClipboard},
    };
    return entries;
}

// clang-format on

} // namespace quorvan
