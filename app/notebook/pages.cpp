/*
 * Holds the contents of the settings notebook as data. One function per page returns its controls
 * in display order, and NotebookPages joins these lists with tab texts, headings, help buttons and
 * help topics into one constant table. An item is tied to its setting only by the profile key, and
 * the same key has to stand in app/settings/table.cpp or, for the feeling list, in
 * notebook_link.cpp. An item's place is relative to what comes before it, so the order of the
 * lines is part of the layout.
 */
#include "app/notebook/pages.h"

#include "editor/genedla.h"
#include "platform/system/text.h"

#include <cstdint>
#include <limits>

namespace quorvan {
namespace {

using enum TNotebookItem::Kind;
using enum TNotebookItem::Place;
using Items = std::vector<TNotebookItem>;

// Upper limit 255 for a number kept in one byte, the same as the range that table.cpp gives
// ListboxAfterXQuarterSeconds. It also serves as the greatest length of the SpecialSyntaxCommands
// text.
constexpr int kMaxByte = std::numeric_limits<std::uint8_t>::max();
// 65535, which is also the upper end of the range of OutputHistoryLimit in table.cpp. The two
// should change together, as loading replaces a number beyond that range by its fallback.
constexpr int kMaxWord = std::numeric_limits<std::uint16_t>::max();

// The tables are laid out by hand, so that each item starts a line and its two languages stand together.
// clang-format off

Items GeneralItems()
{
    // Short entries are filled by position: kind, name, setting, caption, place, choices. Entries
    // that skip a member name their members, which must then keep the order of the declaration. An
    // empty pair of braces in the third position leaves the setting null, as a label has no key.
    // The language list has no choiceValues, so its five lines stand for 0 to 4, the whole of
    // kLanguages. The key maps do have them, one per choice and in the same order, so that the
    // lines can be sorted for the reader.
    return {
        {Label, "Label1", {}, {"Language", "Sprache"}},
        {.kind = ComboBox, .name = "ComboBox1", .setting = "QV_LANGUAGE", .place = Beside,
         .choices = {{"english"}, {"deutsch (german)"}, {"nederlands (dutch)"}, {"italiens"}, {"russian"}}},
        {Label, "Label3", {}, {"Key Mapping", "Tastenbelegung"}},
        {.kind = ComboBox, .name = "ComboBox3", .setting = "KeystrokeMap", .place = Beside,
         .choices = {{"CUA"}, {"Wordstar"}, {"Mixed"}}, .choiceValues = {kmCua, kmWordstar, kmMixed}},
        {Label, "Label2", {}, {"Codepage IBM"}},
        {.kind = NumberEdit, .name = "Edit1", .setting = "IBM_DefaultCodepage", .place = Beside,
         .hint = {"typical values are 850 or 437", "Typische Werte sind 850 oder 437"}},
        {CheckBox, "CheckBox1", "HighlightRightmost",
         {"Show Return types in rightmost column", "Return-Typen in der rechtesten Spalte anzeigen"}, AfterGap},
    };
}

Items WindowItems()
{
    // The position of a choice is the number that is stored: "never" is 0, the middle one 1 and
    // "ever" 2. Moving a line would give profiles that are already saved another meaning. Literals
    // with umlauts carry the _850 suffix, while plain ASCII ones do without it.
    return {
        {RadioGroup, "RadioGroup3", "TopPanelVisibility",
         {"top and bottom panel is shown", "Top und Bottom Panel sichtbar"}, Below,
         {{"never", "Niemals"},
          {"when mouse cursor points to top/bottom area", "Wenn Mauszeiger im oberen bzw. unteren Bereich"},
          {"ever", "Immer"}}},
        {CheckBox, "CheckBox5", "SessionColor",
         {"default color for session 1=user 2=dkblue 3=dkgreen 4=maroon",
          "Standardfarbe für Sitzung 1=Nutzer 2=d.blau 3=d.grün 4=d.rot"_850}, AfterGap},
        {CheckBox, "CheckBox13", "PMseparateSession",
         {R"(start PM apps in own session (expand "app" to "start app"))",
          "PM Apps in eigener Sitzung (ergänze \"app\" durch \"start app)\""_850}},
    };
}

Items ScrollItems()
{
    // The five choices stand for 0 to 4, so they have to follow the order of the scroll types from
    // scrollFull to scrollStaticNoJump, the limits that table.cpp sets. A new type needs a line
    // here and a wider range there.
    return {
        {RadioGroup, "RadioGroup1", "StdinScrollType",
         {"Scroll behaviour: if screen is full, then",
          "Scroll-Verhalten: Wenn das Fenster vollgeschrieben ist, dann"}, Below,
         {{"full scroll: classic behaviour: scrolling the whole window",
           "Reines Scrollen: klassisches Verhalten, ganzes Fenster scrollen"},
          {"half page down: next output in the empty bottom half of the screen",
           "Halbes Page Down: weitere Ausgaben in der leeren unteren Hälfte"_850},
          {"full page down: empty screen and write from top again",
           "Volles Page Down: leeres Fenster wird von oben neu beschrieben"},
          {"static with jump: no scrolling or page down, output runs outside",
           "Statisch mit springen: schreibt aus Bildschirm heraus"},
          {"static no jump: waiting prompt outside visible screen, ESC=jump",
           "Statisch ohne springen: Prompt wartet außerhalb, ESC=springen"_850}}},
    };
}

Items CompleteItems()
{
    // Headings and labels have no key and so carry no value. The spin edit counts quarter seconds:
    // 4 is one second, 255 a little under 64 seconds, and 0 turns the automatic list off. It
    // stands beside Label10 and must stay directly after it, as must Edit2 after Label12.
    return {
        {Heading, "Label6", {}, {"Command Completion"}},
        {Label, "Label7", {},
         {"Simply press TAB and you will get a list of possible commands.",
          "Drücken Sie einfach TAB, um {eine Liste der verfügbaren Befehle zu erhalten."_850}},
        {Heading, "Label8", {}, {"Parameter Completion"}, AfterGap},
        {Label, "Label9", {},
         {"Press TAB and you will get a flyover list of possible file names.",
          "TAB zeigt eine Flyover Liste möglicher Dateinamen."_850}},
        {Label, "Label10", {},
         {"Auto Flyover Listbox after X quarter seconds (0=off)",
          "Auto Flyover Listbox nach X Viertelsekunden (0=aus)"}},
        {.kind = SpinEdit, .name = "SpinEdit1", .setting = "ListboxAfterXQuarterSeconds", .place = Beside,
         .max = kMaxByte},
        {CheckBox, "CheckBox10", "EnterExpands",
         {"ENTER completes file name", "ENTER vervollständigt Dateiname"_850}},
        {Heading, "Label11", {}, {"Flyover Hint", "Flyover Hilfe"}, AfterGap},
        {CheckBox, "CheckBox12", "FlyOverCommandRed",
         {R"(Show red "X" hint (no program found))", R"(Zeige roten "X Hint" (kein Programm gefunden))"}},
        {CheckBox, "CheckBox7", "FlyOverRed",
         {R"(Show red "X" hint (no filename found))", R"(Zeige roten "X Hint" (keine Datei gefunden))"}},
        {CheckBox, "CheckBox8", "FlyOverYellow",
         {"Show yellow Counter Hint (number of found files)", "Zeige gelben Zähler-Hint (Anzahl Dateien)"_850}},
        {CheckBox, "CheckBox9", "FlyOverGreen",
         {R"(Show green "press TAB" hint (exactly one file found))",
          "Zeige grünen \"Drücke TAB\" Hint (genau 1 Datei gef.)"_850}},
        {CheckBox, "CheckBox11", "PaleHints", {"pale hint colors", "Blasse Hint-Farben"}},
        {Label, "Label12", {}, {"no hints with commands", "Keine Hints bei Befehlen"}},
        {.kind = TextEdit, .name = "Edit2", .setting = "SpecialSyntaxCommands", .place = Beside, .max = kMaxByte,
         .hint = {"enter several command strings, separated by semicolon ;",
                  "Schreiben Sie hier mehrere Befehle, getrennt durch Semikolon ;"}},
    };
}

Items VioItems()
{
    // ActionVIO takes one choice of three, stored as its position. ObserveVIO is a mask instead,
    // where several entries can be on together; its three entries go with the three bits of
    // kVioEvents, so a fourth would need a wider range in table.cpp. The mask list has no caption
    // of its own, which is why a label comes before it.
    return {
        {RadioGroup, "RadioGroup4", "ActionVIO",
         {"Kind of action when detecting VIO activity", "Aktion beim Erkennen einer VIO Aktivität"_850}, Below,
         {{"No action", "Keine Aktion"},
          {"Let VIO visible button blink", "'VIO sichtbar' Button blinken lassen"},
          {"Pop up VIO window on top", "VIO Fenster sichtbar machen und nach oben"}}},
        {Label, "Label4", {},
         {"Observe changes in VIO window", "Beobachten der Änderungen im VIO PM Fenster"_850}, AfterGap},
        {MaskList, "CheckListBox2", "ObserveVIO", {}, Below,
         {{"Cursor movement in VIO window", "Cursorbewegung in VIO Fenster"},
          {"VIO screen content (characters)", "VIO Bildschirminhalt (zeichenorientiert)"},
          {"Changing VIO window size", "Änderung der Größe des VIO Fensters"_850}}},
        {CheckBox, "CheckBox15", "VIOfollowsMainWindow",
         {"VIO window position follows Quorvan Window", "VIO Fensterposition folgt Quorvan Fenster"}, AfterGap},
        {CheckBox, "CheckBox16", "AutoHideVIOwindow",
         {"automatically hide VIO window", "automatisch VIO Fenster unsichtbar"}},
    };
}

Items FeelingItems()
{
    // FeelingArray is not in the table of settings. notebook_link.cpp adds it to the values as one
    // text under this key and demands it back when the notebook is read, so the key must be spelt
    // alike in both places.
    return {
        {FeelingList, "CheckListBox1", "FeelingArray"},
        {Label, "Label5", {},
         {"Doublecklick to toggle checkbox!", "zum Hakerl setzen/entfernen bitte doppelklicken"}},
    };
}

Items SaveItems()
{
    // The check box, the spin edit and the label after it form one line that reads as a sentence:
    // with the value 5 the history is limited to 5 x 1,000 lines. The two items marked InGroup
    // belong to GroupBox1, the last group box before them, so another group box put between would
    // take them over. CheckBox6 has a place of its own again and thereby stands outside the group.
    return {
        {CheckBox, "CheckBox3", "SaveOutputHistory",
         {"Save output and command history", "Speichern der Output- und Befehls-Historie"}},
        {CheckBox, "CheckBox14", "LimitOutputHistory", {"limit history to", "Historie limitiert auf"}},
        {.kind = SpinEdit, .name = "SpinEdit2", .setting = "OutputHistoryLimit", .place = Beside, .max = kMaxWord},
        {Label, "Label13", {}, {"x 1,000 lines", "x 1.000 Zeilen"}, Beside},
        {GroupBox, "GroupBox1", {}, {"Command History", "Befehlshistorie"}, AfterGap},
        {CheckBox, "CheckBox2", "RemoveSimilarCommands",
         {"Remove similar commands from list", "Identische Befehle aus Liste entfernen"}, InGroup},
        {CheckBox, "CheckBox4", "EndlessBrowsing", {"Endless browsing", "Endloses Blättern"_850}, InGroup},
        {.kind = CheckBox, .name = "CheckBox6", .setting = "CloseWhenExitCmdInsteadOfRestart",
         .caption = {"Close editor window when cmd terminates instead of restart cmd",
                     "Editorfenster schließen wenn cmd sich beendet (sonst Neustart)"_850},
         .place = AfterGap,
         .hint = {"cmd.exe/4os2.exe can terminate unexpected (crash, \"exit\" in cmd file or VIO fenster closed "
                  "by user\". In this case, an internal cmd restart or a termination of the editor window is "
                  "available.",
                  "cmd.exe/4os2.exe kann unerwartet beendet werden (Absturz, \"exit\" in cmd-Datei oder VIO "
                  "Fenster wird von User geschlossen). Entweder wird cmd.exe intern neu gestartet oder das "
                  "Editorfenster beendet."}},
    };
}

// Gives a help button without a setting. Only the name differs from page to page; the topic it
// belongs to is kept in the page, not in the button.
TNotebookItem HelpButton(const char* name)
{
    return {Button, name, {}, {"Help", "Hilfe"}};
}

} // namespace

const std::vector<TNotebookPage>& NotebookPages()
{
    // Built at the first call and kept until the program ends, so callers may hold on to
    // references and pointers into the table. It is constant, hence no window can change what
    // another one sees. Each entry gives tab, heading, help button, help topic and items, and the
    // pages stand in the order of this list.
    static const std::vector<TNotebookPage> pages = {
        {{"General", "Allgem."}, {"General User Settings", "Allgemeine Benutzereinstellungen"},
         HelpButton("Button4"), P_SETTINGGENERAL, GeneralItems()},
        {{"Window", "Fenster"}, {"PM window settings", "PM Fenster Einstellungen"},
         HelpButton("Button8"), P_SETTINGWINDOW, WindowItems()},
        {{"Scroll"}, {"Scroll specific behaviour", "Scroll-spezifische Einstellungen"},
         HelpButton("Button5"), P_SETTINGSCROLL, ScrollItems()},
        {{"Complete"}, {"Syntax completion, flyover hints", "Kommandozeileninterpreter-spezifische Einstellungen"},
         HelpButton("Button9"), P_SETTINGCOMPLETE, CompleteItems()},
        {{"VIO"}, {"VIO Window specific settings", "VIO-Fenster-spezifische Einstellungen"},
         HelpButton("Button10"), P_SETTINGVIO, VioItems()},
        {{"Feeling"}, {"Individual editor 'Feeling'", "Persönliche, geschmacksabhängige Einstellungen"_850},
         HelpButton("Button6"), P_SETTINGFEELING, FeelingItems()},
        {{"Save"}, {"Save command and output history", "Datei, Netzwerk, Rückfragen"_850},
         HelpButton("Button7"), P_SETTINGLOADSAVE, SaveItems()},
    };
    return pages;
}

// clang-format on

} // namespace quorvan
