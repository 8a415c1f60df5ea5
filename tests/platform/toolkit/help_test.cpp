/*
 * Feeds small help sources to the parser and looks for the HTML, then takes the help window
 * through a missing file, an unknown panel, a link and the index.
 */
#include "platform/toolkit/help_file.h"

#include "platform/seam/seam.h"
#include "platform/system/drives.h"
#include "platform/toolkit/forms.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

using testing::HasSubstr;

TEST(HelpFile, MarkupBecomesHtml)
{
    // Marks inside a code span stay text, be it ** or the | of a table, and so do marks that are
    // never closed, as in the fourth case.
    const std::pair<std::string, std::string> cases[] = {
        {"one\ntwo\n\nthree", "<p>one two</p><p>three</p>"},
        {"# Head\n- a\n  b\n- c\n\nd", "<h2>Head</h2><ul><li>a b</li><li>c</li></ul><p>d</p>"},
        {"`<a> & **b**` **c** [d](3)", R"(<code>&lt;a&gt; &amp; **b**</code> <b>c</b> <a href="3">d</a>)"},
        {"2 * [x", "<p>2 * [x</p>"},
        {"| k | v |\n| `a | b` | c |", "<th>v</th></tr><tr><td><code>a | b</code></td><td>c</td></tr></table>"},
    };
    for (const auto& [markup, html] : cases) {
        SCOPED_TRACE(markup);
        EXPECT_THAT(ParseHelpFile("@panel 1 P_ONE Title\n" + markup).at(0).html, HasSubstr(html));
    }
}

TEST(HelpWindow, ShowsPanelsFollowsLinksAndReportsAMissingFile)
{
    const ScratchDirectory directory;
    Seam seam;
    Create<TForm>(Application)->Show();
    Application->HelpFile = sys::FromHostPath((directory / "test.hlp").string());
    Application->DefaultHelpPage = "P_Intro.html";
    EXPECT_FALSE(Application->Help(7));
    ASSERT_EQ(seam.boxes.size(), 1U);
    EXPECT_THAT(seam.boxes[0].text, HasSubstr("test.hlp"));

    // The file appears only after the failed call, so the calls below show that the failure is not
    // remembered. The start panel stands last, which shows that it is found by its name and not by
    // its place.
    directory.Write("test.hlp", "@panel 7 P_SEVEN Seven\n@index zebra\nSee [eight](8).\n"
                                "@subpanel 8 P_EIGHT Eight\n@index yak; Ant\n"
                                "@panel 1 P_Intro Welcome\n");
    EXPECT_FALSE(Application->Help(99));
    Application->HelpContents();
    EXPECT_EQ(Seam::HelpText(), "Welcome");

    EXPECT_TRUE(Application->Help(7));
    seam.Settle();
    seam.Keys("<Tab><CR>");
    EXPECT_EQ(Seam::HelpText(), "Eight");

    Application->HelpIndex();
    seam.Settle();
    // The index is sorted, so zebra comes last although the file names it first.
    seam.Keys("<End>");
    EXPECT_THAT(Seam::HelpText(), HasSubstr("Seven"));
}

} // namespace
} // namespace quorvan::test
