// The entry points of libFuzzer: fuzzer --TARGET [libFuzzer's options and directories]
#include "fuzz/fuzzing.h"
#include "platform/system/processes.h"

#include <cstdio>
#include <cstdlib>

namespace {

const quorvan::fuzz::Target* chosenTarget = nullptr;

} // namespace

// Fontconfig holds its blocks by offsets, in which the leak checker sees no pointers.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig\n";
}

// libFuzzer leaves alone the arguments that begin with two dashes. The same input gives the same coverage only at
// the same addresses.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    quorvan::sys::RunAtFixedAddresses(*arguments);
    constexpr std::string_view kDashes = "--";
    const std::string_view first = *count > 1 ? (*arguments)[1] : "";
    if (first.starts_with(kDashes))
        chosenTarget = quorvan::fuzz::FindTarget(first.substr(kDashes.size()));
    if (!chosenTarget) {
        std::fputs("The first argument must be --TARGET, with a name from fuzz/targets.\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    static quorvan::fuzz::Stage stage;
    chosenTarget->run(stage, {data, size});
    return 0;
}
