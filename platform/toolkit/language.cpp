#include "platform/toolkit/language.h"

#include "platform/system/text.h"

#include <algorithm>
#include <atomic>

namespace quorvan {
namespace {

std::atomic<int> currentLanguage = kEnglish;

struct TTranslation {
    TText text;
    const char* german;
    const char* english;
};

constexpr TTranslation kTranslations[] = {
    {TText::Search, "Suchen", "Search"},
    {TText::SaveFileAs, "Datei speichern unter", "Save file as"},
    {TText::ClipboardError, "Kein Zugriff auf die Zwischenablage", "Could not access clipboard"},
    {TText::SaveModified, "'%s' wurde geändert. Speichern?"_850, "'%s' was modified. Save?"},
    {TText::LineTooLong, "Zeile wäre zu lang"_850, "Line would be too long"},
    {TText::ErrorWriting, "Fehler beim Schreiben", "Error writing"},
    {TText::ReplaceThisString, "Diesen Text ersetzen?", "Replace this string?"},
    {TText::Loading, "Lade...", "Loading..."},
    {TText::Saving, "Speichere...", "Saving..."},
    {TText::OverwriteFile, "Datei '%s' existiert bereits. Überschreiben?"_850,
     "File '%s' already exists. Overwrite?"},
    {TText::SearchStringNotFound, "Suchtext '%s' nicht gefunden", "Search string '%s' not found"},
    {TText::ErrorWritingTemporary, "Fehler beim Schreiben der temporären Datei"_850,
     "Error writing temporary file"},
    {TText::FileNotFound, "Datei '%s' nicht gefunden", "File '%s' not found"},
    {TText::ReadBlock, "Lese Block aus Datei", "Read block from file"},
    {TText::WriteBlock, "Schreibe Block in Datei", "Write block to file"},
    {TText::OkButton, "~Ok", "~Ok"},
    {TText::KeepCharacters,
     "Der Text enthält Zeichen, die die Codepage der Datei nicht kennt. Als UTF-8 speichern?"_850,
     "The text holds characters that the file's code page lacks. Save it as UTF-8?"},
};

} // namespace

int ApplicationLanguage()
{
    return currentLanguage;
}

void SetApplicationLanguage(int language)
{
    currentLanguage = language;
}

std::string MessageText(TText text, std::string_view argument)
{
    const TTranslation& found = *std::ranges::find(kTranslations, text, &TTranslation::text);
    return sys::ReplaceAll(currentLanguage == kGerman ? found.german : found.english, "%s", argument);
}

} // namespace quorvan
