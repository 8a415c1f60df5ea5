// The three encodings of a document and its file: code page 850, Windows-1252 ("ANSI") and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

char Cp850ToAnsi(char ch);
char AnsiToCp850(char ch);

void Cp850ToAnsiBuffer(std::string& buffer);
void AnsiToCp850Buffer(std::string& buffer);
// Bytes that are no UTF-8 form of a Windows-1252 character stay as they are.
void Utf8ToAnsiBuffer(std::string& buffer);
void AnsiToUtf8Buffer(std::string& buffer);
// What some UTF-8 files begin with; a file keeps it, though the text does not show it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// For commands and names: only a-z and the three German umlauts change.
char UpCase850(char ch);
std::string UpperCase850(std::string_view text);

} // namespace quorvan
