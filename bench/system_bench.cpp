// What every line of output and every typed character costs in the system layer.
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/full_text.h"
#include "platform/system/text.h"
#include "tests/support/scratch.h"

#include <benchmark/benchmark.h>

namespace quorvan::sys {
namespace {

void Decode(benchmark::State& state, std::string_view line)
{
    constexpr std::size_t kReadSize = 64 * 1024;
    std::string bytes;
    while (bytes.size() < kReadSize)
        bytes += line;
    Utf8Decoder decoder;
    std::string text;
    for (auto _ : state) {
        text.clear();
        decoder.Decode(bytes, text);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}
BENCHMARK_CAPTURE(Decode, ascii, "[ 42%] Building CXX object editor/core/lines.cpp.o\n");
BENCHMARK_CAPTURE(Decode, diagnostics, "main.c:3: error: ‘größe’ undeclared; did you mean ‘size’?\n");
BENCHMARK_CAPTURE(Decode, beyond_code_page, "✓ test 42 passed: Привет → 日本語 “ok”\n");

// As the pipe decodes, keeping the real characters beside the text.
void DecodeFull(benchmark::State& state, std::string_view line)
{
    constexpr std::size_t kReadSize = 64 * 1024;
    std::string bytes;
    while (bytes.size() < kReadSize)
        bytes += line;
    FullUtf8Decoder decoder;
    FullText text;
    for (auto _ : state) {
        text.text.clear();
        text.standIns.clear();
        decoder.Decode(bytes, text);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}
BENCHMARK_CAPTURE(DecodeFull, ascii, "[ 42%] Building CXX object editor/core/lines.cpp.o\n");
BENCHMARK_CAPTURE(DecodeFull, diagnostics, "main.c:3: error: ‘größe’ undeclared; did you mean ‘size’?\n");
BENCHMARK_CAPTURE(DecodeFull, beyond_code_page, "✓ test 42 passed: Привет → 日本語 “ok”\n");

void ListTenThousand(benchmark::State& state, std::string_view pattern, Detail detail)
{
    const test::ScratchDirectory directory;
    for (int i = 0; i < 10'000; ++i)
        directory.Write("file" + std::to_string(i) + ".txt");
    const std::string path = FromHostPath(directory.Path().string()) + '\\' + std::string(pattern);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListDirectory(path, detail));
}
BENCHMARK_CAPTURE(ListTenThousand, few, "file123*", Detail::Names)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListTenThousand, all, "*", Detail::Names)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListTenThousand, details, "*", Detail::All)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvan::sys
