// The whole checker on a large generated design.
#include "GeneratedDiagram.h"
#include "checker/DiagramChecker.h"
#include "document/DiagramEdits.h"
#include "model/Attribute.h"
#include "model/Entity.h"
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

Entity *AddEntity(NorvaneDoc &doc, const std::string &name, const std::string &attribute)
{
    auto *e = doc.Add(std::make_unique<Entity>(&doc));
    DiagramEdits edits(doc);
    edits.SetName(*e, name);
    auto *a = doc.Add(std::make_unique<Attribute>(e));
    edits.SetName(*a, attribute);
    edits.SetAttributeOwner(*a, *e);
    return e;
}

void AddSubtype(Entity *super, Entity *sub)
{
    super->SetSupertype(true);
    super->AdoptSubtype(sub);
}

// Diamonds stacked on each other: the bottom entity reaches the top along 2^levels paths. With
// clash set, the top and the bottom own an attribute of the same name.
std::unique_ptr<NorvaneDoc> DiamondLadder(int levels, bool clash)
{
    auto doc = std::make_unique<NorvaneDoc>();
    Entity *top = AddEntity(*doc, "T0", clash ? "Id" : "A0");
    for (int i = 1; i <= levels; ++i) {
        const std::string n = std::to_string(i);
        Entity *left = AddEntity(*doc, "L" + n, "L" + n);
        Entity *right = AddEntity(*doc, "R" + n, "R" + n);
        Entity *next = AddEntity(*doc, "T" + n, clash && i == levels ? "Id" : "A" + n);
        AddSubtype(top, left);
        AddSubtype(top, right);
        AddSubtype(left, next);
        AddSubtype(right, next);
        top = next;
    }
    return doc;
}

// A chain of subtypes, none with a key; the first and the last own an attribute of the same
// name. With cyclic set, the first is also a subtype of the last. With sharedOutside set, each
// attribute name of the chain is also owned by an entity outside it.
std::unique_ptr<NorvaneDoc> SupertypeChain(int length, bool cyclic, bool sharedOutside)
{
    auto doc = std::make_unique<NorvaneDoc>();
    Entity *first = AddEntity(*doc, "C0", "Id");
    Entity *previous = first;
    for (int i = 1; i < length; ++i) {
        const std::string n = std::to_string(i);
        Entity *e = AddEntity(*doc, "C" + n, i == length - 1 ? "Id" : "A" + n);
        AddSubtype(previous, e);
        previous = e;
        if (sharedOutside)
            AddEntity(*doc, "D" + n, e->Attributes().front()->Name());
    }
    if (cyclic)
        AddSubtype(previous, first);
    return doc;
}

void CheckOnce(benchmark::State &state, const NorvaneDoc &doc)
{
    size_t findings = 0;
    for (auto _ : state) {
        DiagramChecker checker(doc);
        checker.RunAllChecks();
        findings = checker.ConsistencyErrors().size() + checker.CompletenessErrors().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}

void CheckDiamondLadder(benchmark::State &state)
{
    CheckOnce(state, *DiamondLadder(static_cast<int>(state.range(0)), state.range(1) != 0));
}

void CheckSupertypeChain(benchmark::State &state)
{
    CheckOnce(state,
              *SupertypeChain(
                  static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0));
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
// Arguments: levels, whether the top and the bottom clash.
BENCHMARK(CheckDiamondLadder)
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({26, 0})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMillisecond);
// Arguments: length, whether the chain is closed into a cycle, whether its names are shared
// with entities outside it.
BENCHMARK(CheckSupertypeChain)
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({10000, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Summary)->Args({10000, 20000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
