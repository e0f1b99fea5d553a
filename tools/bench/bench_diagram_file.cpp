// Storing and loading .erd files, beside the time to merely read the same bytes; deleting a
// whole diagram.
#include "GeneratedDiagram.h"
#include "document/DiagramFile.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using namespace norvane;

// Times StoreDiagram alone on a document generated once from the argument; `bytes` keeps the size
// of the last stored string, and the byte rate multiplies it by the iteration count.
void Store(benchmark::State &state)
{
    const auto doc = bench::GenerateDiagram(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string stored = StoreDiagram(*doc);
        bytes = stored.size();
        // Passing the data pointer keeps the compiler from dropping a store whose result is
        // otherwise unused.
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    // Reports the number of objects the generated document actually holds, so the timings can be
    // read per item.
    state.counters["items"] = static_cast<double>(doc->Objects().size());
}

void Load(benchmark::State &state)
{
    const auto doc = bench::GenerateDiagram(static_cast<int>(state.range(0)));
    // Stored once before the loop, so each iteration times only LoadDiagram turning the same bytes
    // into a new document, which is freed at the end of that iteration.
    const std::string stored = StoreDiagram(*doc);
    for (auto _ : state) {
        auto loaded = LoadDiagram(stored);
        benchmark::DoNotOptimize(loaded.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stored.size()));
}

// The floor: touching every byte of the file once.
void ReadBytes(benchmark::State &state)
{
    const auto doc = bench::GenerateDiagram(static_cast<int>(state.range(0)));
    const std::string stored = StoreDiagram(*doc);
    for (auto _ : state) {
        // The copy and the sum of the bytes, read as unsigned char so that no byte counts as
        // negative, make every byte pass through memory once.
        const std::string copy(stored);
        const auto sum = std::accumulate(copy.begin(), copy.end(), 0u, [](unsigned s, char c) {
            return s + static_cast<unsigned char>(c);
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stored.size()));
}

// Select All, then Delete.
void DeleteAll(benchmark::State &state)
{
    for (auto _ : state) {
        // Generating and selecting are left out of the timing, so only DeleteSelected is measured;
        // a new document is needed on each pass because the previous one was emptied.
        state.PauseTiming();
        auto doc = bench::GenerateDiagram(static_cast<int>(state.range(0)));
        doc->SelectAll(true);
        state.ResumeTiming();
        doc->DeleteSelected();
        benchmark::DoNotOptimize(doc->Objects().size());
    }
}

BENCHMARK(Store)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
