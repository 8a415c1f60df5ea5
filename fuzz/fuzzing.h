// A target feeds arbitrary bytes to code that reads what comes from outside, and throws when an invariant breaks.
//
// scripts/fuzz runs the targets under libFuzzer. An input that has found a fault is kept in inputs/<target>/,
// where the next search starts from it and the tests replay it. A seed_ file there only shows the way into a
// format.
#pragma once

#include "platform/seam/seam.h"
#include "platform/system/environment.h"
#include "tests/support/scratch.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvan::fuzz {

// What is too costly to set up for each input: a user, a program directory and the application. Its clock stands
// still, so that an input replays as it ran.
class Stage {
public:
    static constexpr const char* kFontFile = "edifonts.ini";

    Stage() { ResetFontList(); }
    void ResetFontList() const;

    const test::ScratchUser user;
    const test::ScratchDirectory programs;
    const sys::ScopedProgram program{programs / "quorvan.exe"};
    test::Seam seam{test::Seam::Timers::Fixed};
};

void FuzzCommandLine(Stage& stage, std::string_view input);
void FuzzDirectoryBatch(Stage& stage, std::string_view input);
void FuzzFontList(Stage& stage, std::string_view input);
void FuzzOutputHistory(Stage& stage, std::string_view input);
void FuzzProgramFile(Stage& stage, std::string_view input);
void FuzzTextFile(Stage& stage, std::string_view input);
void FuzzTextScreen(Stage& stage, std::string_view input);
void FuzzTranscript(Stage& stage, std::string_view input);

struct Target {
    std::string_view name;
    void (*run)(Stage& stage, std::string_view input);
};

const Target* FindTarget(std::string_view name);

void Require(bool holds, std::string_view invariant);
void RequireEqual(std::string_view actual, std::string_view expected, std::string_view invariant);

// 0 when the input has run out.
std::uint8_t TakeByte(std::string_view& input);

// A stream is a row of steps: some data, then the byte FF, a letter that says what happens, and a number.
struct Step {
    std::string_view data;
    char action = 0;
    int number = 0;
};

Step TakeStep(std::string_view& input);

// Without blanks and control characters.
std::string VisibleCharacters(std::string_view text);

} // namespace quorvan::fuzz
