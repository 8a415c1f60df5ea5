/*
 * Keeps the kind, size, hint and captions of each top panel control in one constant table and
 * hands out single rows by reference. The value of a TPanelItem is itself the index, so inserting
 * or moving a row without the same change in the enumeration gives the controls after it the wrong
 * texts and sizes. Too many rows fail to compile, but too few do not: the rest would be filled
 * with zeros and come out as LEDs without size. TControlPanel reads a row when it creates a
 * control, lays it out, sets its hint or switches its caption.
 */
#include "app/window/panel_items.h"

#include "platform/system/text.h"

namespace quorvan {
namespace {

using enum TPanelItemInfo::Kind;

// In the order of TPanelItem. Laid out by hand, so that the two languages stand together.
// clang-format off
const TPanelItemInfo kItems[kPanelItemCount] = {
    {Led, 7, 14, 14,
     {"green = user can type input and finishes input by typing ENTER; red = processing",
      "grün: Es wird ein Tastaturinput erwartet, der mit ENTER beendet wird; rot = Verarbeitung läuft"_850}},
    {Trackbar, 5, 60, 22,
     {"slows down the output speed. Left = slowest, right = no brake.",
      "Bremst die Ausgabegeschwindigkeit. Links = stärkste Bremsung, rechts = keine Bremse"_850}},
    {Label, 7, 60, 16,
     {"vio vis. = VIO CMD window visible; vio invis. = invisible. The VIO window has to be visible if a program "
      "runs which writes directly into screen buffer and not to STDOUT.",
      "vio sichtb. = VIO-CMD-Fenster ist sichtbar; vio unsi. = unsichtbar. Das VIO-Fenster muss sichtbar sein für "
      "VIO-Programme, die direkt in den Bildschirmspeicher und nicht in STDOUT schreiben."_850},
     {"vio invis.", "vio unsi."}, {"vio vis.", "vio sichtb."}},
    {Label, 5, 15, 16,
     {"jump to previous highlighted search expression", "zu vorherigem angeleuchteten Suchwort springen"},
     {"<"}},
    {Field, 0, 125, 18,
     {"mark search expression: edited expression gets hightlighted in text; divide several expressions by "
      "semicolons expr1;expr2;expr3",
      "Suchwort-Markierung: eingegebener Ausdruck wird im Text angeleuchtet; mehrere Ausdrücke mit Semikolon "
      "getrennt Ausdr1;Ausdr2;Ausdr3"_850}},
    {Label, 0, 15, 16,
     {"jump to next highlighted search expression", "zu nächstem angeleuchteten Suchwort springen"_850},
     {">"}},
    {Label, 5, 40, 16,
     {"Wrap = text gets wrapped at the right end of the window; Long = long lines, wrapping after 250 chars; "
      "Singleclick=switching",
      "Umbr = Text wird am rechten Ende des Fensters umgebrochen; lang = lange Zeilen, werden erst nach 250 "
      "Zeichen umgebrochen; Einfachklick=Umschalten"},
     {"Long", "Lang"}, {"Wrap", "Umbr"}},
    {Label, 0, 40, 16,
     {"Ins = Insert mode for writing, Ovrw = Overwrite mode; Singleclick=switching",
      "Einf = Einfügemodus beim Schreiben; Über = Überschreibe-Modus; Einfachklick=Umschalten"_850},
     {"Ovrw", "Über"_850}, {"Ins", "Einf"}},
    {Label, 0, 60, 16,
     {"Col = Column block mode for marking text; NormBlk = normal mode for marking text; Singleclick=switching",
      "Spalte = Spaltenblock-Modus zum Markieren von Text; NormBlk = Normale Blockmarkierung; "
      "Einfachklick=Umschalten"},
     {"NormBlk"}, {"ColBlk", "Spalte"}},
    {Label, 5, 15, 16,
     {"jump to previous red highlighted error message (stderr output)",
      "zu vorherigem rot markierten Fehler springen (stderr Output)"},
     {"<"}},
    {Label, 0, 35, 16,
     {"jump to the first occurence of an error message (sterr output) of the last command execution",
      "zu erstem Vorkommen einer Fehlermeldung (stderr Output) der letzten Befehlsverarbeitung springen"},
     {"Err"}},
    {Label, 0, 15, 16,
     {"jump to next red highlighted error message (stderr output)",
      "zu nächstem rot markierten Fehler springen (stderr Output)"_850},
     {">"}},
    {Image, 0, 18, 18,
     {"or F3 opens the navigation window with a tree view; F4 opens in error mode",
      "oder F3 öffnet das Navigationsfenster mit Baumstruktur; F4 öffnet im Error-Modus"_850},
     {"bitmap_outline"}},
    {Image, 0, 18, 18,
     {"or F5 opens the folder of the current directory",
      "oder F5 öffnet den Ordner des aktuell angemeldeten Verzeichnisses"_850},
     {"bitmap_folder"}},
    {Image, 0, 20, 20,
     {"opens an additional editor window of the same session",
      "erzeugt ein weiteres Editorfenster derselben Sitzung"},
     {"bitmap_cmdwindow3"}},
    {Image, 0, 20, 20,
     {"starts a new indepenent session in a new editor window",
      "startet eine neue unabhängige Sitzung in einem neuen Fenster"_850},
     {"bitmap_cmdwindow11"}},
    {Image, 0, 24, 24,
     {"shows settings notebook", "ruft das Einstellungen-Buch auf"},
     {"bitmap_radiogrp"}},
    {Image, 0, 20, 20,
     {"Deletes the whole editor window content, comparable to \"cls\". \"cls\" deletes the VIO window, this "
      "button deletes the editor window.",
      "Löscht den gesamten Editorinhalt, vergleichbar mit \"cls\". \"cls\" löscht das VIO-Fenster, dieser Knopf "
      "dagegen das Editorfenster."_850},
     {"bitmap_delete"}},
};
// clang-format on

} // namespace

// The gap is added to the panel's general spacing of 5. So the LED starts at 7 + 5 = 12 and ends
// at 26, the trackbar starts at 26 + 5 + 5 = 36 and ends at 96, and the label after it starts at
// 96 + 7 + 5 = 108. The second caption matters only for indicators, which ShowState switches
// between the two. An image's caption is never displayed but names its resource, so translating it
// would break the loading of the image.
const TPanelItemInfo& PanelItemInfo(TPanelItem item)
{
    // There is no range check: the item must lie between 0 and kPanelItemCount - 1. The reference
    // stays valid for the whole run, as the table is static.
    return kItems[item];
}

} // namespace quorvan
