// How fast output gets through a pipe and into code page 850, and what a session costs to start and end.
#include "platform/system/descriptor.h"
#include "platform/system/host_files.h"
#include "platform/system/named_pipe.h"
#include "platform/system/sessions.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace quorvan::sys {
namespace {

// `drain` reads the pipe until its end.
template <class Drain>
void FloodWith(benchmark::State& state, std::string_view line, Drain drain)
{
    constexpr std::size_t kBlockSize = 8192;
    constexpr int kBlocks = 8192;
    std::string block;
    // Whole lines only, so the block may run past 8192 bytes. The eight-byte line fills it
    // exactly, and 8192 such blocks make 64 MiB a round. An empty line would loop forever.
    while (block.size() < kBlockSize)
        block += line;
    // The process id keeps two runs at the same time from meeting on one pipe name.
    const std::string name = "\\PIPE\\BENCH" + std::to_string(getpid());

    for (auto _ : state) {
        NamedPipe pipe;
        FileHandle handle = kNoHandle;
        pipe.Create(name, PipeDirection::Inbound);
        OpenPipe(name, PipeDirection::Outbound, handle);
        // Writing needs its own thread, since a full pipe blocks the writer until someone reads.
        // The descriptor closes when the lambda ends, which gives the drain its end of pipe. The
        // thread is declared after the pipe, so it is joined before the pipe goes.
        const std::jthread writer([&] {
            const Descriptor client(handle);
            for (int i = 0; i < kBlocks; ++i)
                WriteAll(client.Get(), block);
        });
        drain(pipe);
    }
    // Counts the block's real size, not kBlockSize, because of the overshoot.
    state.SetBytesProcessed(state.iterations() * kBlocks * static_cast<std::int64_t>(block.size()));
}

void Flood(benchmark::State& state, std::string_view line)
{
    FloodWith(state, line, [](NamedPipe& pipe) {
        while (!pipe.Read().Empty()) {
        }
    });
}

// As the session's readers read: into one text, read after read.
void FloodIntoOneText(benchmark::State& state, std::string_view line)
{
    FloodWith(state, line, [](NamedPipe& pipe) {
        // Declared in the loop's head, the text lasts through all reads of a round. Either call
        // returning false ends the drain.
        for (FullText text; pipe.WaitReadable({}) && pipe.ReadArrived(text);) {
        }
    });
}

// Wall time, because the CPU time of the benchmark's thread would miss the writer's share.
BENCHMARK_CAPTURE(Flood, ascii, "1234567\n")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Flood, warnings, "main.c:12:9: warning: unused variable ‘größe’ [-Wunused-variable]\n")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void ShortSession(benchmark::State& state)
{
    for (auto _ : state)
        WaitForSessionEnd(StartSession("/bin/true", "").session, std::chrono::minutes(1));
}

BENCHMARK_CAPTURE(FloodIntoOneText, ascii, "1234567\n")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FloodIntoOneText, warnings,
                  "main.c:12:9: warning: unused variable ‘größe’ [-Wunused-variable]\n")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Waiting for another process costs hardly any CPU time here, so only wall time shows the
// session's cost.
BENCHMARK(ShortSession)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvan::sys
