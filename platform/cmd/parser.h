// The syntax of a command line. Parsing looks at nothing but the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvan::cmd {

enum class Quoting { None, Double, Single, Escaped }; // all but None count as quoted

// Variables stay pieces of their own until the command runs, so their values never meet the parser.
struct Piece {
    std::string text; // of a variable: as it was written, which stands when there is no such variable
    Quoting quoting = Quoting::None;
    std::string variable;
};

struct Word {
    std::string gap; // the blanks before it
    std::vector<Piece> pieces;
};

struct Redirection {
    enum Kind { kRead, kWrite, kAppend, kDuplicate };
    Kind kind = kRead;
    int stream = 0;
    int source = 0; // of kDuplicate
    Word file;      // of the others
};

struct Command {
    std::vector<Word> words; // never empty
    std::vector<Redirection> redirections;
};

enum class Condition { Always, AfterSuccess, AfterFailure };

struct Pipeline {
    Condition condition = Condition::Always;
    std::vector<Command> commands; // never empty
};

struct ParsedLine {
    std::vector<Pipeline> pipelines; // none when there is an error
    std::string error;
};

ParsedLine Parse(std::string_view line);

} // namespace quorvan::cmd
