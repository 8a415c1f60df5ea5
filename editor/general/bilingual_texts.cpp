/*
 * Supplies the editor's messages, number separators and hints in the current language. Each text
 * is given as a German and English pair, and Choose picks one by asking GetLanguage at the moment
 * of the call. Nothing is cached here, so a change of language shows in the next text fetched,
 * while a hint already set on a control stays until ChooseHint runs again.
 */
#include "editor/genedla.h"

#include "platform/system/text.h"

namespace quorvan {

std::string Choose(std::string_view german, std::string_view english)
{
    // English is the fallback: any language other than kGerman gets it.
    return std::string(GetLanguage() == kGerman ? german : english);
}

void ChooseHint(std::string_view german, std::string_view english, TControl* control)
{
    SetControlHint(control, Choose(german, english));
}

char TGeneralLanguageEditor::ThousandSeparator() const
{
    // The two separators must stay opposite within a language, because SumMarkedColumn hands both
    // to the column sum: German writes 1.234,5 where English writes 1,234.5.
    return Choose(".", ",").front();
}

char TGeneralLanguageEditor::DecimalSeparator() const
{
    return Choose(",", ".").front();
}

std::string TGeneralLanguageEditor::TextColumnQuestion() const
{
    // German texts with umlauts carry the _850 suffix; those in plain ASCII, such as the one in
    // TextNotATextFile, do without it.
    return Choose("Der einzufügende Text stellt eine Spalte dar, der Editor ist aber nicht auf Spaltenblock "
                  "gesetzt. Jetzt auf Spaltenblock umschalten?"_850,
                  "The text to insert represents a column, but the editor is not set to column block mode. "
                  "Switch to column block mode now?");
}

std::string TGeneralLanguageEditor::TextNoColumnNotice() const
{
    return Choose("Der einzufügende Text stellt keine Spalte dar. Spaltenblock wird abgeschaltet!"_850,
                  "The text to insert does not represent a column. Turning column block mode off!");
}

std::string TGeneralLanguageEditor::TextNotATextFile() const
{
    return Choose("Die Datei ist vermutlich keine Textdatei. Trotzdem Inhalt der Datei in den Editor kopieren?",
                  "The file is probably not a text file. Copy the content of the file into the editor anyway?");
}

std::string TGeneralLanguageEditor::TextFileNotChanged() const
{
    return Choose("Datei wurde nicht verändert."_850, "File has not been changed.");
}

std::string TGeneralLanguageEditor::TextWriteProtected() const
{
    return Choose("Die Datei ist schreibgeschützt !"_850, "The file is write-protected !");
}

std::string TGeneralLanguageEditor::TextMsDocReadOnly() const
{
    return Choose("MS-DOC-Dateien können mit diesem Editor nur gelesen, nicht aber geschrieben werden."_850,
                  "This editor can only read and not write MS DOC files.");
}

} // namespace quorvan
