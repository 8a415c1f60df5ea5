/*
 * Puts the program's path, or an empty string, before its arguments and runs vintrel while a
 * SessionKeeper lives.
 */
#include "host/vintrel.h"
#include "platform/system/environment.h"
#include "platform/system/sessions.h"
#include "platform/system/text.h"

int main(int argc, char* argv[])
{
    using namespace quorvan;
    const sys::SessionKeeper keeper;

    std::vector<std::string> arguments = sys::ProgramArguments();
    arguments.insert(arguments.begin(), argc > 0 ? sys::FromUtf8(argv[0]) : std::string());
    host::RunVintrel(arguments);
    return 0;
}
