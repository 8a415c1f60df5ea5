// Tells the parts of HTML or XML text apart, one character at a time.
#pragma once

#include <string_view>

namespace quorvan {

enum class THtmlPart { Text, Tag, Quote, InnerQuote, Delimiter, Entity };

// By the extension, in any case: .htm, .html, .xml or .xsd.
bool IsHtmlFileName(std::string_view fileName);

class THtmlScanner {
public:
    // What the next character belongs to.
    THtmlPart Scan(char ch);
    void Skip(std::string_view text);

private:
    THtmlPart ScanMarkup(char ch);
    THtmlPart ScanQuoted(char ch);

    bool FInTag = false;
    char FOpenQuote = 0;
    bool FInInnerQuote = false;
    bool FInEntity = false;
};

} // namespace quorvan
