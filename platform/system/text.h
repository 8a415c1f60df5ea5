// Text is code page 850 inside Quorvan and UTF-8 outside. These are the crossings, and everyday string helpers.
// "Größe"_850 is a `const char*` in code page 850.
#pragma once

#include "platform/system/code_page_850.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

// What a character without a counterpart in the code page shows as.
inline constexpr char kUnknownCharacter = "■"_850[0];
inline constexpr std::string_view kUnknownCharacterUtf8 = "■";

// Valid UTF-8 is decoded, and any other byte passes as code page 850. A character that the code page lacks becomes
// its plain look-alike, or kUnknownCharacter.
std::string FromUtf8(std::string_view bytes);
std::string ToUtf8(std::string_view text);
bool IsUtf8(std::string_view bytes);

// Removes the first character, or a byte that begins none.
std::string_view TakeUtf8Character(std::string_view& bytes);

void AppendAs850(std::string& text, char32_t code); // a look-alike may be several characters, or none
// Whether `text`, in UTF-8 or code page 850, holds a character beyond ASCII, or one that is also the look-alike of
// another (letters and digits aside).
bool MayHoldLookAlike(std::string_view text);
void AppendAsUtf8(std::string& bytes, char32_t code);

// FromUtf8 for a stream, whose reads may end in the middle of a sequence.
class Utf8Decoder {
public:
    void Decode(std::string_view bytes, std::string& text); // appends to `text`
    void Flush(std::string& text);                          // gives up waiting for the rest of a sequence
    bool HasPending() const { return !FPending.empty(); }

private:
    std::string FPending;
};

std::string ToCrLf(std::string_view text); // every LF that has no CR before it gets one
std::string ToLf(std::string_view text);

// These know the letters A to Z only, so they serve UTF-8 as well as code page 850.

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsLetter(char c)
{
    return UpperCase(c) != LowerCase(c);
}

constexpr bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
int CompareIgnoringCase(std::string_view a, std::string_view b);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view start);
bool EndsWithIgnoringCase(std::string_view text, std::string_view end);

// These know all the letters of code page 850.
char UpperCase850(char c);
char LowerCase850(char c);
std::string UpperCase850(std::string_view text);
std::string LowerCase850(std::string_view text);

// The results are views into `text`.
inline constexpr std::string_view kWhiteSpace = " \t\r\n";
std::string_view TrimLeft(std::string_view text, std::string_view unwanted = kWhiteSpace);
std::string_view TrimRight(std::string_view text, std::string_view unwanted = kWhiteSpace);
std::string_view Trim(std::string_view text, std::string_view unwanted = kWhiteSpace);

std::vector<std::string> Split(std::string_view text, char separator); // keeps empty pieces; "" has no piece
std::vector<std::string> SplitLines(std::string_view text); // at LF or CR LF; a last line end adds no line
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

enum class LetterCase { Ignored, Counts };

// "*" and "?" in code page 850, and nothing else.
bool MatchesPattern(std::string_view pattern, std::string_view name, LetterCase letterCase = LetterCase::Ignored);

// A decimal number, with or without a sign, that is the whole of `text`.
std::optional<int> ParseInt(std::string_view text);

} // namespace quorvan::sys
