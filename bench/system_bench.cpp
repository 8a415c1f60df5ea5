// What every line of output and every typed character costs in the system layer.
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/full_text.h"
#include "platform/system/text.h"
#include "tests/support/scratch.h"

#include <benchmark/benchmark.h>

namespace quorvan::sys {
namespace {

// A read after the first finds the room that the one before it left, as the pipe's readers do.
void Clear(std::string& text)
{
    text.clear();
}

void Clear(FullText& text)
{
    text.text.clear();
    text.standIns.clear();
}

template <class Decoder, class Text>
void DecodeWith(benchmark::State& state, std::string_view line)
{
    constexpr std::size_t kReadSize = 64 * 1024;
    std::string bytes;
    while (bytes.size() < kReadSize)
        bytes += line;
    Decoder decoder;
    Text text;
    for (auto _ : state) {
        Clear(text);
        decoder.Decode(bytes, text);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}

void Decode(benchmark::State& state, std::string_view line)
{
    DecodeWith<Utf8Decoder, std::string>(state, line);
}
BENCHMARK_CAPTURE(Decode, ascii, "[ 42%] Building CXX object editor/core/lines.cpp.o\n");
BENCHMARK_CAPTURE(Decode, diagnostics, "main.c:3: error: ‘größe’ undeclared; did you mean ‘size’?\n");
BENCHMARK_CAPTURE(Decode, beyond_code_page, "✓ test 42 passed: Привет → 日本語 “ok”\n");

// As the pipe decodes, keeping the real characters beside the text.
void DecodeFull(benchmark::State& state, std::string_view line)
{
    DecodeWith<FullUtf8Decoder, FullText>(state, line);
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
