/*
 * Checks the text import on small documents built by DocFile, some with a text range in the header
 * that is empty or points outside the file.
 */
#include "editor/text/doc_import.h"

#include "tests/editor/doc_file.h"

#include <gtest/gtest.h>

namespace quorvan::test {
namespace {

TEST(DocImport, KeepsTheTextAndDropsItsMarkup)
{
    // The literal is split so that the letters a and c are not read as digits of the escapes
    // before them.
    const std::string text = "one\rtwo\vthree\x0E"
                             "a\x13 PAGE \x15\tb\x1E\x07"
                             "c\xA0\xE4";
    EXPECT_EQ(ImportMsDoc(DocFile(text)), "one\r\ntwo\r\nthree\r\na\tb-c \xE4");
}

TEST(DocImport, SearchesTheTextWhenTheHeaderDoesNotTell)
{
    EXPECT_EQ(ImportMsDoc(WithTextRange(DocFile("found\r"), 0, 0)), "found");
    EXPECT_EQ(ImportMsDoc(WithTextRange(DocFile("found\r"), 0xFFFFFFFF, 0x7FFFFFFF)), "found");
}

TEST(DocImport, NeverReadsOutsideTheFile)
{
    EXPECT_EQ(ImportMsDoc(WithTextRange(DocFile("text"), 0xFFFFFE00, 0xFFFFFFFF)), "");
    // An end beyond the file is cut back, whereas the impossible beginning above gives no text at
    // all.
    EXPECT_EQ(ImportMsDoc(WithTextRange(DocFile("text"), kDocTextBegin, 0xFFFFFFFF)), "text");
    EXPECT_FALSE(IsMsDocFile(DocFile("text").substr(0, 2576)));
}

} // namespace
} // namespace quorvan::test
