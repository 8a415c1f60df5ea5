#include "editor/text/html_colouring.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr std::string_view kHtmlExtensions[] = {".HTM", ".HTML", ".XML", ".XSD"};

bool IsQuote(char ch)
{
    return ch == '"' || ch == '\'';
}

} // namespace

bool IsHtmlFileName(std::string_view fileName)
{
    return std::ranges::any_of(kHtmlExtensions,
                               [&](auto end) { return sys::EndsWithIgnoringCase(fileName, end); });
}

THtmlPart THtmlScanner::Scan(char ch)
{
    const THtmlPart markup = ScanMarkup(ch);
    const bool entity = FInEntity || ch == '&';
    FInEntity = entity && ch != ';';
    return entity && markup != THtmlPart::Delimiter ? THtmlPart::Entity : markup;
}

void THtmlScanner::Skip(std::string_view text)
{
    for (const char ch : text)
        Scan(ch);
}

THtmlPart THtmlScanner::ScanMarkup(char ch)
{
    if (!FInTag) {
        FInTag = ch == '<';
        return FInTag ? THtmlPart::Delimiter : THtmlPart::Text;
    }
    if (FOpenQuote)
        return ScanQuoted(ch);
    if (IsQuote(ch)) {
        FOpenQuote = ch;
        return THtmlPart::Quote;
    }
    FInTag = ch != '>';
    return FInTag ? THtmlPart::Tag : THtmlPart::Delimiter;
}

THtmlPart THtmlScanner::ScanQuoted(char ch)
{
    if (ch == FOpenQuote) {
        // An inner quote without a mate, as in "it's", ends with its value.
        FOpenQuote = 0;
        FInInnerQuote = false;
        return THtmlPart::Quote;
    }
    if (IsQuote(ch)) {
        FInInnerQuote = !FInInnerQuote;
        return THtmlPart::InnerQuote;
    }
    return FInInnerQuote ? THtmlPart::InnerQuote : THtmlPart::Quote;
}

} // namespace quorvan
