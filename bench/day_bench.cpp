// A day in one process: 10,000 short commands in one window against the real command processor, 10,000 editor
// windows opened and closed, and 10,000 further windows of one session. The first and the last thousand are set
// side by side: for the commands the time from Enter to the prompt and the memory that the process holds beside
// the transcript's own text, for the windows the memory. All should stay flat, whatever the history, the tree and
// the caches keep.
#include "editor/core/document_heap.h"
#include "editor/genedla.h"
#include "tests/app/program_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace quorvan {
namespace {

using Clock = std::chrono::steady_clock;
using Run = test::ProgramRun;

constexpr int kSteps = 10'000; // commands, or windows
constexpr int kStretch = 1'000;

// What a person types between two builds: a word, a step into a small folder, a look at it, a step back, a tiny
// program, and a mistake, which lights the error button until the next command puts it out.
constexpr const char* kRound[] = {"echo the day goes on", "cd small", "dir", "cd ..", "true", "dir missing"};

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

std::size_t MallocBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t TextBytes(const TEditor& editor)
{
    std::size_t bytes = 0;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next())
        bytes += line->Text().size() + 1;
    return bytes;
}

struct Stretch {
    std::vector<double> milliseconds;
    std::size_t residentBeside = 0; // at its end, less the text
    std::size_t mallocBeside = 0;   // what the process has taken from malloc, less the text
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
    state.counters[name + "_malloc_beside_text_MiB"] = Mebibytes(stretch.mallocBeside);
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
        for (int command = 0; command < kSteps; ++command) {
            Stretch* stretch = command < kStretch ? &first : command >= kSteps - kStretch ? &last : nullptr;
            run.Type(kRound[command % std::size(kRound)]);
            const Clock::time_point enter = Clock::now();
            run.Press(vkReturn);
            if (!run.RunUntil([&] { return run.editor.GetPromptState(); }))
                throw std::runtime_error("no prompt after command " + std::to_string(command + 1));
            if (stretch)
                stretch->milliseconds.push_back(Milliseconds(Clock::now() - enter));
            run.Settle();
            if (command + 1 == kStretch || command + 1 == kSteps) {
                const std::size_t text = TextBytes(run.editor);
                stretch->residentBeside = ResidentBytes() - text;
                stretch->mallocBeside = MallocBytes() - text;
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

// As a further window or a new session would, with scroll bars: shown, painted and closed.
void OpenAndClose(test::Seam& seam)
{
    tEditorForm& form = *Create<tEditorForm>(Application);
    auto& editor = *Create<TGeneralLanguageEditor>(&form);
    editor.InitDocument();
    editor.AttachToDocument(&editor);
    editor.SelectFontEntry(1);
    form.SetBounds(0, 0, 400, 300);
    form.Show();
    editor.InsertTextBuffer("a line of text", false);
    seam.Settle();
    form.Free();
    seam.Settle();
}

// The memory in use after the first `kStretch` steps against after all `kSteps`.
template <class Step>
void CountGrowth(benchmark::State& state, Step step)
{
    for ([[maybe_unused]] auto round : state) {
        std::size_t first = 0;
        for (int window = 1; window <= kSteps; ++window) {
            step();
            if (window == kStretch)
                first = MallocBytes();
        }
        const std::size_t last = MallocBytes();
        state.counters["first_malloc_MiB"] = Mebibytes(first);
        state.counters["last_malloc_MiB"] = Mebibytes(last);
        state.counters["growth_per_window_B"] =
            (static_cast<double>(last) - static_cast<double>(first)) / (kSteps - kStretch);
    }
}

void WindowAfterWindow(benchmark::State& state)
{
    const test::ProgramPlace place;
    test::Seam seam;
    CountGrowth(state, [&] { OpenAndClose(seam); });
}

// Further windows of one session, as Ctrl+W opens them.
void FurtherWindows(benchmark::State& state)
{
    const test::ProgramPlace place;
    Run run;
    CountGrowth(state, [&] {
        run.OpenWindow().Close();
        run.Settle();
    });
}

BENCHMARK(DayOfCommands)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WindowAfterWindow)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(FurtherWindows)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace quorvan
