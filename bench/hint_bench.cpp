// One typed character with its hint, up to the painted window, in a directory of 10,000 files.
#include "tests/features/features_fixture.h"

#include <benchmark/benchmark.h>

namespace quorvan {
namespace {

constexpr int kFiles = 10'000;

void Hint(benchmark::State& state, std::string_view line)
{
    test::FeatureWindow window;
    // The names run from picture0.png to picture9999.png, so the typed prefix alone decides how
    // many files match.
    for (int number = 0; number < kFiles; ++number)
        window.home.Write("picture" + std::to_string(number) + ".png");

    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        // All but the last character goes in untimed, and settling finishes the work it causes
        // before the clock resumes. For "cat p" that is "cat ", and only "p" is timed. The line
        // must not be empty, or the second substr throws.
        window.editor.ReplaceCurrentCommand(line.substr(0, line.size() - 1));
        window.Settle();
        state.ResumeTiming();
        window.Type(line.substr(line.size() - 1));
    }
    state.SetLabel(window.Hint());
}

void Rounds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(100)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Hint, argument_all_match, "cat p")->Apply(Rounds);
BENCHMARK_CAPTURE(Hint, argument_one_matches, "cat picture9999")->Apply(Rounds);
BENCHMARK_CAPTURE(Hint, command_along_path, "gi")->Apply(Rounds);
BENCHMARK_CAPTURE(Hint, command_unknown, "xqzx")->Apply(Rounds);
// 1 + 10 + 100 + 1000 names begin with picture1: 1, 10 to 19, 100 to 199 and 1000 to 1999.
BENCHMARK_CAPTURE(Hint, command_like_1111_files, "picture1")->Apply(Rounds);
BENCHMARK_CAPTURE(Hint, command_like_all_files, "pict")->Apply(Rounds);

} // namespace
} // namespace quorvan
