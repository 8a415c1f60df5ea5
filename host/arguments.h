// The command line that vintrel gets, and the one that it gives the command processor.
#pragma once

#include "host/protocol.h"

#include <vector>

namespace quorvan::host {

// The arguments begin with the program's own path. Nothing when they are not what quorvan would give.
std::optional<HelperCommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

bool AsksForLog(const std::vector<std::string>& arguments);

std::string UsageText(std::size_t argumentCount);

// What makes the command processor enter the directory and stay. Nothing of the directory's name is run.
std::vector<std::string> ProcessorArguments(std::string_view startDirectory);

} // namespace quorvan::host
