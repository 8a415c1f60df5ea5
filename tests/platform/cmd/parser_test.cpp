#include "platform/cmd/parser.h"

#include "platform/cmd/processor.h"
#include "platform/system/command_quoting.h"

#include <gtest/gtest.h>

#include <random>

namespace quorvan::cmd {
namespace {

std::vector<Argument> ArgumentsOf(std::span<const Word> words)
{
    return Expand(words, [](const std::string& name) {
        return name == "V" || name == "HOME" ? std::optional<std::string>("a & \"b") : std::nullopt;
    });
}

std::string Describe(const Command& command)
{
    std::string text;
    for (const Argument& argument : ArgumentsOf(command.words))
        text += '[' + argument.text + ']';
    for (const Redirection& redirection : command.redirections) {
        const char* const signs[] = {"<", ">", ">>", ">&"};
        text += ' ' + std::to_string(redirection.stream) + signs[redirection.kind];
        text += redirection.kind == Redirection::kDuplicate ? std::to_string(redirection.source)
                                                            : Joined(ArgumentsOf({&redirection.file, 1})).text;
    }
    return text;
}

std::string Describe(std::string_view line)
{
    const ParsedLine parsed = Parse(line);
    std::string text = parsed.error;
    for (const Pipeline& pipeline : parsed.pipelines) {
        const char* const connectors[] = {text.empty() ? "" : " then ", " and ", " or "};
        text += connectors[static_cast<int>(pipeline.condition)];
        for (const Command& command : pipeline.commands)
            text += (&command == &pipeline.commands[0] ? "" : " pipe ") + Describe(command);
    }
    return text;
}

std::string RandomText(std::mt19937& random)
{
    const char* const parts[] = {"a", "V", " ", "\t", "\"", "'", "%", "%V%", "^", "&", "|",  "<",
                                 ">", "1", "2", "\\", "/",  "*", "-", "~",   "@", "ö", "nul"};
    std::string text;
    for (auto count = random() % 8; count > 0; --count)
        text += parts[random() % std::size(parts)];
    return text;
}

TEST(Parser, ReadsLines)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" \t", ""},
        {"a&b && c||d | e|f &", "[a] then [b] and [c] or [d] pipe [e] pipe [f]"},
        {"a <i b>o 2>>e 2>&1 1>&2", "[a][b] 0<i 1>o 2>>e 2>&1 1>&2"},
        {"a x2>o", "[a][x2] 1>o"},
        {R"(a x"y & z"w "" "D:\" b)", R"([a][xy & zw][][D:\][b])"},
        {R"(a '%V% "^&' it's)", R"([a][%V% "^&][it's])"},
        {R"(a "open & rest)", "[a][open & rest]"},
        {R"(a ^& ^^ ^%V% "^" ^)", "[a][&][^][%V%][^][^]"},
        {R"(a %V% "%V%" >%V%)", R"([a][a][&]["b][a & "b] 1>a & "b)"},
        {"a %NONE% 100% %%V%% +%Y-%m %1", "[a][%NONE%][100%][%V%][+%Y-%m][%1]"},
        {"a 5% & b 6%", "[a][5%] then [b][6%]"},
        {R"(a ~/x HEAD~ "~")", R"([a][a & "b/x][HEAD~][~])"},
        {"a & @Rem it's > b & c", "[a] then [Rem]"},
        {"remove x", "[remove][x]"},
        {"a & b |", "A command is missing"},
        {"a &&", "A command is missing"},
        {"a &> log", "A command is missing"},
        {"a 2> | b", "A file name is missing after 2>"},
        {std::string_view("rm a\0b", 6), "The line holds a NUL character"},
    };
    for (const auto& [line, reading] : cases)
        EXPECT_EQ(Describe(line), reading) << line;
}

TEST(Parser, AnyTextGivesCommandsOrAnError)
{
    std::mt19937 random;
    for (int round = 0; round < 20000; ++round) {
        const std::string line = RandomText(random) + RandomText(random);
        const ParsedLine parsed = Parse(line);
        ASSERT_TRUE(parsed.error.empty() || parsed.pipelines.empty()) << line;
        for (const Pipeline& pipeline : parsed.pipelines)
            ASSERT_FALSE(pipeline.commands.at(0).words.empty()) << line;
    }
}

TEST(Quoting, PlainNamesStayAsTheyAre)
{
    for (const char* name : {"H:\\src\\a-b.c", "/usr/bin", "größe", "a~(1)[2]"})
        EXPECT_EQ(sys::QuoteWord(name), name);
    EXPECT_EQ(sys::QuoteWord("/w"), "\"/w\"");
    EXPECT_EQ(sys::QuoteFileName("-rf"), ".\\-rf");
}

TEST(Quoting, EveryNameIsReadBackAsItself)
{
    std::mt19937 random;
    for (int round = 0; round < 10000; ++round) {
        const std::string name = RandomText(random);
        const std::string word = sys::QuoteWord(name);
        SCOPED_TRACE(word);
        ASSERT_EQ(sys::UnquoteWord(word), name);

        const std::string commandLine[] = {"cmd.exe", "/K", "\"D: & cd " + word + ' ' + word + '"'};
        const std::string line = ReadOptions(commandLine)->firstLine;
        ASSERT_EQ(Describe(line), "[D:] then [cd][" + name + "][" + name + ']');
        const Argument argument = ArgumentsOf(Parse(line).pipelines[1].commands[0].words)[1];
        ASSERT_FALSE(argument.hasWildcard || DeviceOf(argument));
    }
}

TEST(Options, TextSplitIntoArgumentsKeepsItsWords)
{
    const std::string commandLine[] = {"bin/4os2.exe", "/c", "start", "my prog", "a&b", "&&", "x"};
    const Options options = ReadOptions(commandLine).value();
    EXPECT_EQ(Describe(options.firstLine), "[start][my prog][a&b] and [x]");
    EXPECT_FALSE(options.stay || options.echoInput);
}

} // namespace
} // namespace quorvan::cmd
