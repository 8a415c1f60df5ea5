#include "shell/text/command_rewriting.h"

#include "platform/system/files.h"
#include "platform/system/text.h"

#include <algorithm>
#include <vector>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;

struct MoreRule {
    std::string_view found;
    std::string_view replacement;
};

constexpr MoreRule kMoreRules[] = {{"| MORE ", ""}, {"|MORE ", ""}, {"MORE <", "type "}, {"MORE<", "type "}};
constexpr std::string_view kConsoleWords[] = {" CON ", " CON: ", "<CON ", "<CON: "};

bool InQuotes(std::string_view text, std::size_t position)
{
    for (std::size_t i = 0; i < position; ++i) {
        const std::size_t mate = text[i] == '"' || text[i] == '\'' ? text.find(text[i], i + 1) : npos;
        if (mate != npos && mate > position)
            return true;
        if (mate != npos)
            i = mate;
    }
    return false;
}

// Whether the pager is what runs at `position`, and not an argument or the end of another word.
bool RunsPager(std::string_view upper, std::size_t position)
{
    const std::string_view before = upper.substr(0, position);
    if (InQuotes(upper, position))
        return false;
    if (upper[position] == '|')
        return !before.ends_with('|') && !before.ends_with('^');
    const std::string_view earlier = sys::TrimRight(before);
    return earlier.empty() || earlier.ends_with('&') || earlier.ends_with('|');
}

bool RemoveMore(std::string& command, std::string_view upper)
{
    for (const auto& [found, replacement] : kMoreRules) {
        for (std::size_t at = upper.find(found); at != npos; at = upper.find(found, at + 1)) {
            if (RunsPager(upper, at)) {
                command.replace(at, found.size(), replacement);
                return true;
            }
        }
    }
    return false;
}

// One program of a pipeline, as the processor will run it.
struct TStage {
    std::vector<std::string> words; // without their quotes and escapes
    bool outputRedirected = false;  // standard output goes to a file and not into the transcript
};

using TPipeline = std::vector<TStage>;

// Splits where the processor does: at "&", "&&" and "||" between pipelines, and at "|" between their programs.
class TPipelineSplitter {
public:
    explicit TPipelineSplitter(std::string_view command) : FCommand(command) {}

    std::vector<TPipeline> Split()
    {
        FPipelines.emplace_back(1);
        while (FAt < FCommand.size()) {
            const char c = FCommand[FAt];
            if (c == '&' || c == '|') {
                EndWord();
                const bool doubled = FAt + 1 < FCommand.size() && FCommand[FAt + 1] == c;
                FAt += doubled ? 2 : 1;
                if (c == '|' && !doubled)
                    FPipelines.back().emplace_back();
                else
                    FPipelines.emplace_back(1);
            } else if (c == '<' || c == '>') {
                TakeRedirection(c);
            } else if (sys::IsBlank(c)) {
                EndWord();
                ++FAt;
            } else {
                TakeCharacter(c);
            }
        }
        EndWord();
        return std::move(FPipelines);
    }

private:
    void TakeCharacter(char c)
    {
        FInWord = true;
        std::size_t mate = npos;
        if (c == '"') {
            mate = std::min(FCommand.find('"', FAt + 1), FCommand.size());
        } else if (c == '\'' && (mate = FCommand.find('\'', FAt + 1)) == npos) {
            FWord += c;
        } else if (c == '^' && FAt + 1 < FCommand.size()) {
            FWord += FCommand[++FAt];
        } else {
            FWord += c;
        }
        if (mate != npos) {
            FWord.append(FCommand.substr(FAt + 1, mate - FAt - 1));
            FAt = mate;
        }
        ++FAt;
    }

    // "2>" and "2>&1" leave standard output alone, and ">&2" sends it where the errors go, which is still the
    // transcript.
    void TakeRedirection(char sign)
    {
        const bool errors = FInWord && FWord == "2";
        const bool output = FInWord && FWord == "1";
        if (errors || output) {
            FWord.clear();
            FInWord = false;
        }
        EndWord();
        while (FAt < FCommand.size() && FCommand[FAt] == sign)
            ++FAt;
        if (FAt < FCommand.size() && FCommand[FAt] == '&') {
            FAt += std::min<std::size_t>(2, FCommand.size() - FAt);
            return;
        }
        if (sign == '>' && !errors)
            FPipelines.back().back().outputRedirected = true;
        FFileExpected = true;
    }

    void EndWord()
    {
        if (!std::exchange(FInWord, false))
            return;
        if (!std::exchange(FFileExpected, false))
            FPipelines.back().back().words.push_back(std::move(FWord));
        FWord.clear();
    }

    std::string_view FCommand;
    std::size_t FAt = 0;
    std::string FWord;
    bool FInWord = false;
    bool FFileExpected = false;
    std::vector<TPipeline> FPipelines;
};

std::string ProgramName(std::string_view word)
{
    std::string name = sys::LowerCase(word.substr(word.find_last_of("/\\") + 1));
    if (name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::ranges::find(words, word) != words.end();
}

// Git pages its history, its objects, its differences and its help, unless it is told otherwise.
bool GitPages(std::span<const std::string> arguments)
{
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        if (word == "--no-pager" || word == "-P")
            return false;
        if (word == "-p" || word == "--paginate")
            return true;
        if (IsOneOf(word, {"-C", "-c", "--git-dir", "--work-tree", "--namespace", "--config-env"}))
            ++at;
        else if (!word.starts_with('-'))
            return IsOneOf(word, {"log", "show", "diff", "blame", "help"});
    }
    return false;
}

// Whether the last program of the pipeline would show its output in a pager on a terminal.
bool EndsInPager(const TPipeline& pipeline)
{
    const TStage& last = pipeline.back();
    const std::size_t at = sys::RunProgramAt(last.words);
    if (last.outputRedirected || at >= last.words.size())
        return false;
    const std::string name = ProgramName(last.words[at]);
    const std::span<const std::string> arguments = std::span(last.words).subspan(at + 1);
    if (name == "less" || name == "more")
        return true;
    if (name == "man") {
        // Searches and locations are lists, which man writes out without a pager.
        return std::ranges::none_of(arguments, [](const std::string& word) {
            return IsOneOf(word, {"-k", "-f", "-w", "-K", "--apropos", "--whatis", "--where", "--path"});
        });
    }
    return name == "git" && GitPages(arguments);
}

} // namespace

TRewrittenCommand RewriteCommand(std::string_view command)
{
    using Refusal = TRewrittenCommand::Refusal;
    const std::string upper = sys::UpperCase(command) + ' ';

    TRewrittenCommand result;
    result.asksZipForHelp = upper == "ZIP ";
    result.text = result.asksZipForHelp ? "zip -help" : command;
    result.moreRemoved = RemoveMore(result.text, upper);
    result.paged = result.moreRemoved || std::ranges::any_of(TPipelineSplitter(command).Split(), EndsInPager);
    result.usesConsole = std::ranges::any_of(
        kConsoleWords, [words = ' ' + upper](std::string_view word) { return words.find(word) != npos; });
    result.clearsScreen = upper.starts_with("CLS ");
    if (upper.starts_with("PROMPT "))
        result.refusal = Refusal::Prompt;
    else if (upper.starts_with("DETACH "))
        result.refusal = Refusal::Detach;
    if (result.refusal != Refusal::None)
        result.text.clear();
    return result;
}

} // namespace quorvan
