/*
 * Reads a command line from left to right, with a method for each level of the syntax: ReadLine
 * calls ReadPipeline, which calls ReadCommand, which calls ReadRedirection and ReadWord. They
 * share FRest, the text still to be read, and take from its front what they recognise. Fail
 * empties FRest, which ends their loops, and ReadLine then returns the error without any
 * pipelines.
 */
#include "platform/cmd/parser.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::cmd {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kWordEnds = " \t&|<>";
constexpr std::string_view kRemark = "REM";

struct RedirectionSign {
    std::string_view text;
    Redirection::Kind kind;
    int stream;
    int source = 0;
};

// A sign stands before those that it begins with.
constexpr RedirectionSign kRedirectionSigns[] = {
    {"2>&1", Redirection::kDuplicate, 2, 1}, {"1>&2", Redirection::kDuplicate, 1, 2},
    {">&2", Redirection::kDuplicate, 1, 2},  {"2>>", Redirection::kAppend, 2},
    {"1>>", Redirection::kAppend, 1},        {">>", Redirection::kAppend, 1},
    {"2>", Redirection::kWrite, 2},          {"1>", Redirection::kWrite, 1},
    {">", Redirection::kWrite, 1},           {"<", Redirection::kRead, 0},
};

bool EndsWord(std::string_view rest)
{
    return rest.empty() || kWordEnds.find(rest[0]) != std::string_view::npos;
}

// Beyond ASCII, any character, so that `%Größe%` finds what `set Größe=5` set.
bool IsNameCharacter(char c)
{
    return sys::IsLetter(c) || sys::IsDigit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

void Append(Word& word, std::string_view text, Quoting quoting)
{
    // A variable's piece is never extended, because its text gives way to the value, and whatever
    // was added would vanish with it.
    if (word.pieces.empty() || word.pieces.back().quoting != quoting || !word.pieces.back().variable.empty())
        word.pieces.push_back({{}, quoting, {}});
    word.pieces.back().text += text;
}

class Parser {
public:
    explicit Parser(std::string_view line) : FRest(line) {}

    ParsedLine ReadLine()
    {
        ParsedLine line;
        for (Condition condition = Condition::Always; FError.empty(); condition = ReadConnector()) {
            // The line may end after `&`, but `a &&` goes on to ReadCommand, which fails for want
            // of a command.
            if (condition == Condition::Always && sys::TrimLeft(FRest, kBlanks).empty())
                return line;
            line.pipelines.push_back(ReadPipeline(condition));
        }
        return {{}, FError};
    }

private:
    std::string_view Take(std::size_t count)
    {
        // A count beyond the end, such as `npos` from a search without a hit, takes the whole
        // rest.
        const std::string_view taken = FRest.substr(0, count);
        FRest.remove_prefix(taken.size());
        return taken;
    }

    bool Accept(std::string_view text) { return FRest.starts_with(text) && !Take(text.size()).empty(); }
    std::string_view TakeBlanks() { return Take(FRest.find_first_not_of(kBlanks)); }

    void Fail(std::string error)
    {
        // The first error stays: after a lone `>` the missing file name is reported, although
        // ReadCommand then fails for its missing command too.
        if (FError.empty())
            FError = std::move(error);
        FRest = {};
    }

    Condition ReadConnector()
    {
        if (Accept("&&"))
            return Condition::AfterSuccess;
        if (Accept("||"))
            return Condition::AfterFailure;
        Accept("&");
        return Condition::Always;
    }

    Pipeline ReadPipeline(Condition condition)
    {
        Pipeline pipeline{condition, {}};
        // `||` is left for ReadConnector. Taken as `|`, its first half would start a stage that
        // has no command.
        do {
            pipeline.commands.push_back(ReadCommand());
        } while (!FRest.starts_with("||") && Accept("|"));
        return pipeline;
    }

    Command ReadCommand()
    {
        Command command;
        TakeBlanks();
        Accept("@");
        // Cuts off the rest of the line, so that `rem a > b & c` neither redirects nor runs `c`.
        // EndsWord keeps `remove` from counting as a remark.
        if (sys::StartsWithIgnoringCase(FRest, kRemark) && EndsWord(FRest.substr(kRemark.size())))
            FRest = FRest.substr(0, kRemark.size());

        for (std::string_view gap = TakeBlanks(); !FRest.empty() && FRest[0] != '&' && FRest[0] != '|';
             gap = TakeBlanks()) {
            if (!ReadRedirection(command))
                command.words.push_back(ReadWord(gap));
        }
        if (command.words.empty())
            Fail("A command is missing");
        return command;
    }

    bool ReadRedirection(Command& command)
    {
        // Signs are looked for only where a word could start: `a 2>x` redirects stream 2, but
        // `a2>x` is the word `a2` and then `>x`.
        const auto* sign = std::ranges::find_if(kRedirectionSigns, [this](const RedirectionSign& candidate) {
            return FRest.starts_with(candidate.text);
        });
        if (sign == std::end(kRedirectionSigns))
            return false;
        Take(sign->text.size());
        Redirection redirection{sign->kind, sign->stream, sign->source, {}};
        if (sign->kind != Redirection::kDuplicate) {
            redirection.file = ReadWord(TakeBlanks());
            if (redirection.file.pieces.empty())
                Fail("A file name is missing after " + std::string(sign->text));
        }
        command.redirections.push_back(std::move(redirection));
        return true;
    }

    Word ReadWord(std::string_view gap)
    {
        Word word{std::string(gap), {}};
        // Quoted, so that blanks in the home directory do not split the argument. EndsWord is
        // asked first, as it is true for an empty rest, where FRest[1] would not exist.
        if (FRest.starts_with('~') && (EndsWord(FRest.substr(1)) || sys::IsSeparator(FRest[1])))
            word.pieces.push_back({std::string(Take(1)), Quoting::Double, "HOME"});

        while (!EndsWord(FRest)) {
            // A single quote without a mate, as in `it's`, and a `^` at the end of the line are
            // ordinary characters.
            if (Accept("\""))
                ReadDoubleQuoted(word);
            else if (FRest[0] == '\'' && FRest.find('\'', 1) != std::string_view::npos)
                ReadSingleQuoted(word);
            else if (FRest.size() > 1 && Accept("^"))
                Append(word, Take(1), Quoting::Escaped);
            else
                ReadCharacterOrVariable(word, Quoting::None);
        }
        return word;
    }

    // Without a mate, the quote runs to the end of the line.
    void ReadDoubleQuoted(Word& word)
    {
        // Leaves a piece even for `""`, without which the empty argument would be lost.
        Append(word, "", Quoting::Double);
        while (!FRest.empty() && !Accept("\""))
            ReadCharacterOrVariable(word, Quoting::Double);
    }

    void ReadSingleQuoted(Word& word)
    {
        Accept("'");
        Append(word, Take(FRest.find('\'')), Quoting::Single);
        Accept("'");
    }

    void ReadCharacterOrVariable(Word& word, Quoting quoting)
    {
        // Must come before VariableLength, which would take `%%` for a variable with an empty
        // name.
        if (Accept("%%")) {
            Append(word, "%", quoting);
        } else if (const std::size_t length = VariableLength()) {
            const std::string_view written = Take(length);
            word.pieces.push_back({std::string(written), quoting, std::string(sys::Trim(written, "%"))});
        } else {
            Append(word, Take(1), quoting);
        }
    }

    // Of `%NAME%` or of a batch file's `%1`; 0 when neither comes next.
    std::size_t VariableLength() const
    {
        if (FRest.size() < 2 || FRest[0] != '%')
            return 0;
        // One digit only: `%12` is `%1` followed by the text `2`.
        if (sys::IsDigit(FRest[1]))
            return 2;
        // For `%PATH%` the closing sign is at index 5, which gives 6. In `50% of 60%` a blank
        // comes first, so the result is 0 and the sign stands for itself.
        const auto end = std::find_if_not(FRest.begin() + 1, FRest.end(), IsNameCharacter);
        return end != FRest.end() && *end == '%' ? static_cast<std::size_t>(end - FRest.begin()) + 1 : 0;
    }

    // Views the caller's text, which must outlive the parser; the parsed line holds copies.
    std::string_view FRest;
    std::string FError;
};

} // namespace

ParsedLine Parse(std::string_view line)
{
    // A program would get its argument cut short there, and act on another name.
    if (line.find('\0') != std::string_view::npos)
        return {{}, "The line holds a NUL character"};
    return Parser(line).ReadLine();
}

} // namespace quorvan::cmd
