// From Enter to the next prompt, with the real session and an offscreen window.
#include "editor/core/document_heap.h"
#include "platform/system/text.h"
#include "tests/shell/shell_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvan {
namespace {

using test::ShellWindow;

constexpr int kWarningLines = 200'000;

std::string ColouredWarnings()
{
    std::string text;
    for (int line = 1; line <= kWarningLines; ++line) {
        text += "\x1B[01m\x1B[Ksrc/module.c:" + std::to_string(line) +
                ":9:\x1B[m\x1B[K \x1B[01;35m\x1B[Kwarning: \x1B[m\x1B[Kunused variable "
                "‘\x1B[01m\x1B[Kcount\x1B[m\x1B[K’ [\x1B[01;35m\x1B[K-Wunused-variable\x1B[m\x1B[K]\n";
    }
    return text;
}

// Test runners' marks, arrows, quotes and names in other scripts, each kept beside the text.
std::string BeyondTheCodePage()
{
    std::string text;
    for (int line = 1; line <= kWarningLines; ++line)
        text += "✓ test " + std::to_string(line) + " passed: Привет → 日本語 “ok”\n";
    return text;
}

template <class Work>
void Time(benchmark::State& state, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// What the transcript's lines hold beside their text (its length byte counted as text), each.
double BytesBesideText(const TEditor& editor)
{
    std::size_t text = 0;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next())
        text += line->Text().size() + 1;
    return (static_cast<double>(TDocumentHeap::HeldBytes()) - static_cast<double>(text)) / editor.GetLineCount();
}

void Command(benchmark::State& state, std::string_view command)
{
    for ([[maybe_unused]] auto round : state) {
        ShellWindow window;
        if (command == "both")
            window.AddScript("both", "seq 1 1000000 & seq 1 1000000 >&2; wait");
        else if (command.starts_with("cat beyond"))
            window.home.Write("beyond", BeyondTheCodePage());
        else if (command.starts_with("cat"))
            window.home.Write("warnings", ColouredWarnings());
        window.Type(command);
        Time(state, [&] {
            window.Press(vkReturn);
            window.AwaitPrompt();
        });
        state.counters["beside_text_B_per_line"] = BytesBesideText(window.editor);
    }
}

constexpr int kFloodLines = 1'000'000;
constexpr int kPipeRuns = 3;

// Lines of 80 characters in words, so that a narrower window wraps them at a blank.
std::string EightyColumns()
{
    std::string text;
    text.reserve(kFloodLines * 81);
    for (int line = 1; line <= kFloodLines; ++line) {
        std::string number = std::to_string(line);
        number.insert(0, 7 - number.size(), '0');
        text += "line " + number + " of the flood: the quick brown fox jumps over the lazy dog, again on\n";
    }
    return text;
}

double Seconds(std::chrono::steady_clock::duration time)
{
    return std::chrono::duration<double>(time).count();
}

// A flood, and the same flood into a bare pipe in the same round: `ratio` is what Quorvan takes for each second
// of the pipe. `wrapColumn` 0 keeps the window's width.
void FloodBesidePipe(benchmark::State& state, std::string_view command, int wrapColumn)
{
    double quorvan = 0;
    double pipe = 0;
    for ([[maybe_unused]] auto round : state) {
        ShellWindow window;
        if (command.starts_with("cat"))
            window.home.Write("eighty", EightyColumns());
        if (wrapColumn > 0)
            window.SetWrapColumn(wrapColumn);
        const std::string bare =
            "cd '" + window.home.Path().string() + "' && " + std::string(command) + " | cat >/dev/null";
        // The best of a few, since other work on the machine disturbs a run of some milliseconds much more.
        double fastest = std::numeric_limits<double>::max();
        for (int run = 0; run < kPipeRuns; ++run) {
            const auto pipeStart = std::chrono::steady_clock::now();
            if (std::system(bare.c_str()) != 0)
                state.SkipWithError("the bare pipe failed");
            fastest = std::min(fastest, Seconds(std::chrono::steady_clock::now() - pipeStart));
        }
        pipe += fastest;

        window.Type(command);
        const auto start = std::chrono::steady_clock::now();
        window.Press(vkReturn);
        window.AwaitPrompt();
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(took);
        quorvan += took;
        if (window.editor.GetLineCount() < kFloodLines)
            state.SkipWithError("lines are missing");
    }
    state.counters["pipe_ms"] = 1000 * pipe / static_cast<double>(state.iterations());
    state.counters["ratio"] = quorvan / pipe;
}

void BreakDuringFlood(benchmark::State& state)
{
    for ([[maybe_unused]] auto round : state) {
        ShellWindow window;
        window.Enter("yes");
        window.Await([&] { return window.editor.GetLineCount() > kWarningLines; });
        Time(state, [&] {
            window.Press(Ctrl('c'));
            window.AwaitPrompt();
        });
    }
}

// The least that giving lines one read at a time can take on this machine: each line written to cat as soon as
// cat waits in a read of its input again, which Quorvan sees by the same two questions (is the pipe empty, is cat
// blocked in a read of it), and nothing else done.
double BareHandshake(const std::vector<std::string>& lines, const std::filesystem::path& file)
{
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return 0;
    const pid_t cat = fork();
    if (cat == 0) {
        const int output = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input[0], 0);
        dup2(output, 1);
        close(input[0]);
        close(input[1]);
        execlp("cat", "cat", nullptr);
        _exit(127);
    }
    const int syscall = open(("/proc/" + std::to_string(cat) + "/syscall").c_str(), O_RDONLY | O_CLOEXEC);
    const std::string readingInput = std::to_string(SYS_read) + " 0x0 ";
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : lines) {
        for (int unread = 1; ioctl(input[0], FIONREAD, &unread) == 0 && unread > 0;) {
        }
        for (char call[256];;) {
            const ssize_t length = pread(syscall, call, sizeof call, 0);
            if (length > 0 && std::string_view(call, static_cast<std::size_t>(length)).starts_with(readingInput))
                break;
        }
        if (write(input[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            break;
    }
    close(input[1]);
    for (int unread = 1; ioctl(input[0], FIONREAD, &unread) == 0 && unread > 0;) {
    }
    const double took = Seconds(std::chrono::steady_clock::now() - start);
    close(input[0]);
    close(syscall);
    waitpid(cat, nullptr, 0);
    return took;
}

// Each line goes to cat when it reads again, as on a terminal. `ratio` is what Quorvan takes for each second of
// the bare handshake, measured in the same round.
void PasteIntoCat(benchmark::State& state)
{
    constexpr int kLines = 10'000;
    std::string lines;
    std::vector<std::string> bareLines;
    for (int line = 1; line <= kLines; ++line) {
        lines += "line " + std::to_string(line) + "\r\n";
        bareLines.push_back("line " + std::to_string(line) + "\n");
    }
    double quorvan = 0;
    double bare = 0;
    for ([[maybe_unused]] auto round : state) {
        ShellWindow window;
        bare += BareHandshake(bareLines, window.home.Path() / "bare.txt");
        if (test::ReadFile(window.home.Path() / "bare.txt") != sys::ReplaceAll(lines, "\r\n", "\n"))
            state.SkipWithError("the bare handshake lost lines");
        window.Enter("cat >pasted.txt");
        window.AwaitQuestion("");
        Clipboard.SetText(lines);
        const auto start = std::chrono::steady_clock::now();
        window.editor.PasteFromClipboard();
        window.Await([&] { return window.editor.WaitingLines() == 0 && window.editor.ProgramWaitsForInput(); });
        window.Keys("<C-z>");
        window.AwaitPrompt();
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(took);
        quorvan += took;
        if (test::ReadFile(window.home.Path() / "pasted.txt") != sys::ReplaceAll(lines, "\r\n", "\n"))
            state.SkipWithError("cat did not get every line");
    }
    state.counters["handshake_ms"] = 1000 * bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = quorvan / bare;
}

// What the whole process spends, in percent of one core, while pasted lines wait for a program that reads one a
// second.
void PasteIntoSlowReader(benchmark::State& state)
{
    constexpr auto kWatched = std::chrono::seconds(3);
    for ([[maybe_unused]] auto round : state) {
        ShellWindow window;
        window.Enter("sh -c 'while read a; do sleep 1; done'");
        window.Await([&] { return window.editor.ProgramWaitsForInput(); });
        Clipboard.SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n");
        window.editor.PasteFromClipboard();
        const std::clock_t before = std::clock();
        (void)window.RunUntil([] { return false; }, kWatched);
        const double spent = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
        state.counters["core_percent"] = 100 * spent / std::chrono::duration<double>(kWatched).count();
        if (window.editor.WaitingLines() == 0)
            state.SkipWithError("the reader took every line at once");
        window.Keys("<C-c>");
        window.AwaitPrompt();
    }
}

// One answer to "does the running command wait for input?", while cat waits.
void AskWhoReads(benchmark::State& state)
{
    ShellWindow window;
    window.Enter("cat | sort");
    window.AwaitQuestion("");
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(window.editor.ProgramWaitsForInput());
    window.Keys("<C-c>");
    window.AwaitPrompt();
}

void FewRounds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Command, short, "uname")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, seq_100000, "seq 1 100000")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, seq_1000000, "seq 1 1000000")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, seq_1000000_stderr, "seq 1 1000000 1>&2")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, seq_1000000_both_streams, "both")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, warnings, "cat warnings")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, warnings_stderr, "cat warnings 1>&2")->Apply(FewRounds);
BENCHMARK_CAPTURE(Command, beyond_code_page, "cat beyond")->Apply(FewRounds);
BENCHMARK_CAPTURE(FloodBesidePipe, seq_1000000, "seq 1 1000000", 0)->Apply(FewRounds);
BENCHMARK_CAPTURE(FloodBesidePipe, eighty_columns, "cat eighty", 0)->Apply(FewRounds);
BENCHMARK_CAPTURE(FloodBesidePipe, eighty_wrapped_at_60, "cat eighty", 60)->Apply(FewRounds);
BENCHMARK(BreakDuringFlood)->Apply(FewRounds);
BENCHMARK(PasteIntoCat)->Apply(FewRounds);
BENCHMARK(PasteIntoSlowReader)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(AskWhoReads)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvan
