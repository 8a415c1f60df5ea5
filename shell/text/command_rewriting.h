// What the shell makes of a command before the command processor sees it.
#pragma once

#include <string>
#include <string_view>

namespace quorvan {

struct TRewrittenCommand {
    enum class Refusal { None, Prompt, Detach };

    std::string text; // empty when the command is refused
    Refusal refusal = Refusal::None;
    bool asksZipForHelp = false;
    bool moreRemoved = false;
    bool paged = false; // the transcript takes the place of a pager, which shows a command's output from its start
    bool usesConsole = false;
    bool clearsScreen = false;
};

TRewrittenCommand RewriteCommand(std::string_view command);

} // namespace quorvan
