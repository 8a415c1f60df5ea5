/*
 * Hands the arguments to ReadOptions, then runs a processor, or reports the usage when they are
 * refused.
 */
#include "platform/cmd/processor.h"

int main(int argc, char** argv)
{
    using namespace quorvan::cmd;
    const std::optional<Options> options = ReadOptions(std::vector<std::string>(argv, argv + argc));
    if (!options)
        return Streams().Report("Usage", "cmd.exe [/K command | /C command]");
    return Processor().Run(*options);
}
