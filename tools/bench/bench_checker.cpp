// The whole checker on a large generated design.
#include "GeneratedDiagram.h"
#include "checker/DiagramChecker.h"
#include "reports/ReportText.h"
#include "reports/Reports.h"

#include <benchmark/benchmark.h>

namespace {

using namespace norvane;

void RunAllChecks(benchmark::State &state)
{
    const auto doc
        = bench::GenerateDesign(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    size_t findings = 0;
    for (auto _ : state) {
        DiagramChecker checker(*doc);
        checker.RunAllChecks();
        findings = checker.ConsistencyErrors().size() + checker.CompletenessErrors().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}

void Summary(benchmark::State &state)
{
    const auto doc
        = bench::GenerateDesign(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        ReportText report;
        FillSummary(*doc, SummarySwitches{}, report);
        benchmark::DoNotOptimize(report.InsertPos());
    }
}

BENCHMARK(RunAllChecks)->Args({10000, 20000})->Unit(benchmark::kMillisecond);
BENCHMARK(Summary)->Args({10000, 20000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
