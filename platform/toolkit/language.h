// The language of the program, and the toolkit's message texts. Any thread may use them.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

// Every number but that of German gives English texts.
inline constexpr int kEnglish = 0;
inline constexpr int kGerman = 1;

int ApplicationLanguage();
void SetApplicationLanguage(int language);

enum class TText {
    Search,                // "Search"
    SaveFileAs,            // "Save file as"
    ClipboardError,        // "Could not access clipboard"
    SaveModified,          // "'%s' was modified. Save?"
    LineTooLong,           // "Line would be too long"
    ErrorWriting,          // "Error writing"
    ReplaceThisString,     // "Replace this string?"
    Loading,               // "Loading..."
    Saving,                // "Saving..."
    OverwriteFile,         // "File '%s' already exists. Overwrite?"
    SearchStringNotFound,  // "Search string '%s' not found"
    ErrorWritingTemporary, // "Error writing temporary file"
    FileNotFound,          // "File '%s' not found"
    ReadBlock,             // "Read block from file"
    WriteBlock,            // "Write block to file"
    OkButton,              // "~Ok"
    KeepCharacters,        // "The text holds characters that the file's code page lacks. Save it as UTF-8?"
};

// In the current language, with `argument` in the place of its %s.
std::string MessageText(TText text, std::string_view argument = {});

} // namespace quorvan
