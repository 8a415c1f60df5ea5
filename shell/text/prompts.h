// Recognising the command processor's prompt, a drive and path in brackets: [C:\WORK]
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

// The directory that a prompt line shows; empty when `text` is none. With `allowOpen` a command may follow.
std::string ExtractPromptPath(std::string_view text, bool allowOpen);

struct TPromptLine {
    std::string_view prompt;
    std::string_view command;
    int paragraph = 0;
};

// The lines of a saved transcript that begin with a prompt, apart from its first line and an unended last one.
std::vector<TPromptLine> FindPromptLines(std::string_view transcript);

} // namespace quorvan
