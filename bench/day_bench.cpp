// A day in one window: 10,000 short commands against the real command processor. The first and the last thousand
// are set side by side, for the time from Enter to the prompt and for the memory that the process holds beside
// the transcript's own text. Both should stay flat, whatever the history, the tree and the caches keep.
#include "editor/core/document_heap.h"
#include "tests/app/program_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace quorvan {
namespace {

using Clock = std::chrono::steady_clock;
using Run = test::ProgramRun;

constexpr int kCommands = 10'000;
constexpr int kStretch = 1'000;

// What a person types between two builds: a word, a step into a small folder, a look at it, a step back and a
// tiny program.
constexpr const char* kRound[] = {"echo the day goes on", "cd small", "dir", "cd ..", "true"};

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Mebibytes(std::size_t bytes)
{
    constexpr double kMebibyte = 1024.0 * 1024.0;
    return static_cast<double>(bytes) / kMebibyte;
}

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t TextBytes(const TEditor& editor)
{
    std::size_t bytes = 0;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next)
        bytes += line->Text().size() + 1;
    return bytes;
}

struct Stretch {
    std::vector<double> milliseconds;
    std::size_t residentBeside = 0; // at its end, less the text
    std::size_t heapBeside = 0;     // what the document's heap holds, less the text

    double Median()
    {
        std::ranges::nth_element(milliseconds, milliseconds.begin() + milliseconds.size() / 2);
        return milliseconds[milliseconds.size() / 2];
    }
    double Slowest() const { return std::ranges::max(milliseconds); }
    double Mean() const
    {
        double sum = 0;
        for (const double time : milliseconds)
            sum += time;
        return sum / static_cast<double>(milliseconds.size());
    }
};

void Report(benchmark::State& state, const std::string& name, Stretch& stretch)
{
    state.counters[name + "_median_ms"] = stretch.Median();
    state.counters[name + "_mean_ms"] = stretch.Mean();
    state.counters[name + "_slowest_ms"] = stretch.Slowest();
    state.counters[name + "_rss_beside_text_MiB"] = Mebibytes(stretch.residentBeside);
    state.counters[name + "_heap_beside_text_MiB"] = Mebibytes(stretch.heapBeside);
}

void DayOfCommands(benchmark::State& state)
{
    for ([[maybe_unused]] auto round : state) {
        const test::ProgramPlace place;
        for (const char* name : {"notes.txt", "Makefile", "main.c", "main.h"})
            place.home.Write(std::filesystem::path("small") / name, "a small file\n");
        Run run;

        Stretch first;
        Stretch last;
        const Clock::time_point start = Clock::now();
        for (int command = 0; command < kCommands; ++command) {
            Stretch* stretch = command < kStretch ? &first : command >= kCommands - kStretch ? &last : nullptr;
            run.Type(kRound[command % std::size(kRound)]);
            const Clock::time_point enter = Clock::now();
            run.Press(vkReturn);
            if (!run.RunUntil([&] { return run.editor.GetPromptState(); }))
                throw std::runtime_error("no prompt after command " + std::to_string(command + 1));
            if (stretch)
                stretch->milliseconds.push_back(Milliseconds(Clock::now() - enter));
            run.Settle();
            if (command + 1 == kStretch || command + 1 == kCommands) {
                const std::size_t text = TextBytes(run.editor);
                stretch->residentBeside = ResidentBytes() - text;
                stretch->heapBeside = TDocumentHeap::HeldBytes() - text;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        Report(state, "first", first);
        Report(state, "last", last);
        state.counters["lines"] = run.editor.GetLineCount();
        state.counters["text_MiB"] = Mebibytes(TextBytes(run.editor));
    }
}

BENCHMARK(DayOfCommands)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace quorvan
