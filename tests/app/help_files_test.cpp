/*
 * Parses the help file of each language and checks its topics, index terms and links, then that
 * both languages have the same topics. The topics are gathered as a map from panel number to name
 * before any link is looked up, because a link may lead to a panel further on.
 */
#include "platform/toolkit/help_file.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <map>

namespace quorvan::test {
namespace {

using Topics = std::map<int, std::string>;

// Number and name are compared as a pair, so a topic that was renumbered or renamed fails the test
// too.
const Topics kOpenedByTheProgram = {
    {1, "P_Intro"},           {3, "P_CONCEPT"},          {4, "P_TOPPANEL"},         {6, "P_WPSINTEGRATION"},
    {7, "P_NAVITREE"},        {15, "P_SEARCHREPLACE"},   {17, "P_EDITORFONTS"},     {29, "P_SETTINGGENERAL"},
    {30, "P_SETTINGWINDOW"},  {31, "P_SETTINGSCROLL"},   {32, "P_SETTINGCOMPLETE"}, {33, "P_SETTINGVIO"},
    {34, "P_SETTINGFEELING"}, {35, "P_SETTINGLOADSAVE"},
};

// std::stoi stops at the closing quote, so href="15" gives 15. A link that does not begin with a
// number makes it throw, which fails the test.
std::vector<int> LinksOf(const std::string& html)
{
    constexpr std::string_view kLink = "href=\"";
    std::vector<int> links;
    for (auto at = html.find(kLink); at != std::string::npos; at = html.find(kLink, at + 1))
        links.push_back(std::stoi(html.substr(at + kLink.size())));
    return links;
}

TEST(HelpFiles, BothLanguagesHoldTheSameTopicsAndNoDeadLink)
{
    const ScratchDirectory scratch;
    const std::filesystem::path programs = scratch.CopyPrograms();
    std::vector<Topics> languages;
    for (const char* name : {"Quorvan-e.hlp", "Quorvan-g.hlp"}) {
        SCOPED_TRACE(name);
        Topics& topics = languages.emplace_back();
        const std::vector<THelpPanel> panels = ParseHelpFile(ReadFile(programs / name));
        // emplace reports false for a number that is already there, which catches two panels with
        // the same one.
        for (const THelpPanel& panel : panels)
            EXPECT_TRUE(topics.emplace(panel.number, panel.name).second) << panel.name;
        EXPECT_THAT(topics, testing::IsSupersetOf(kOpenedByTheProgram));
        for (const THelpPanel& panel : panels) {
            EXPECT_FALSE(panel.indexTerms.empty()) << panel.name;
            for (const int link : LinksOf(panel.html))
                EXPECT_TRUE(topics.contains(link)) << panel.name << " links to " << link;
        }
    }
    EXPECT_EQ(languages[0], languages[1]);
}

} // namespace
} // namespace quorvan::test
