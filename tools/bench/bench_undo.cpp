// Undo and redo of one step on a 1,000-item diagram, and what a long history holds.
#include "GeneratedDiagram.h"
#include "document/EditStep.h"
#include "model/DiagramObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace norvane;

constexpr int diagramItems = 1000;

// Nudges the item at `position` one unit right, as an arrow key does.
EditStep Nudge(NorvaneDoc &doc, size_t position)
{
    const DocumentState before = DocumentState::Capture(doc);
    doc.SelectAll(false);
    doc.Objects()[position]->SetSelected(true);
    doc.MoveSelected(1, 0);
    return EditStep(before, DocumentState::Capture(doc));
}

// Recording a step: the stored states before and after, and the bytes between them.
void RecordStep(benchmark::State &state)
{
    const auto doc = bench::GenerateDiagram(diagramItems);
    size_t position = 0;
    for (auto _ : state) {
        EditStep step = Nudge(*doc, position++ % doc->Objects().size());
        benchmark::DoNotOptimize(&step);
    }
}

void UndoRedo(benchmark::State &state, bool everything)
{
    const auto doc = bench::GenerateDiagram(diagramItems);
    const DocumentState before = DocumentState::Capture(*doc);
    if (everything) {
        doc->SelectAll(true);
        doc->DeleteSelected();
    } else {
        doc->Objects()[doc->Objects().size() / 2]->SetSelected(true);
        doc->MoveSelected(1, 0);
    }
    const EditStep step(before, DocumentState::Capture(*doc));
    for (auto _ : state) {
        if (!step.Undo(*doc) || !step.Redo(*doc))
            state.SkipWithError("the step did not apply");
    }
    state.counters["items"] = static_cast<double>(before.selection.size() + diagramItems);
}

void UndoRedoNudge(benchmark::State &state)
{
    UndoRedo(state, false);
}

void UndoRedoDeleteEverything(benchmark::State &state)
{
    UndoRedo(state, true);
}

// The memory 1,000 nudges hold, in the counters.
void ThousandStepsMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const auto doc = bench::GenerateDiagram(diagramItems);
        std::vector<EditStep> history;
        history.reserve(1000);
        size_t bytes = 0;
        for (size_t i = 0; i < 1000; ++i) {
            history.push_back(Nudge(*doc, (i * 7) % doc->Objects().size()));
            bytes += history.back().MemoryUsed();
        }
        state.counters["history_bytes"] = static_cast<double>(bytes);
        state.counters["stored_bytes"]
            = static_cast<double>(DocumentState::Capture(*doc).bytes.size());
    }
}

} // namespace

BENCHMARK(RecordStep)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedoNudge)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedoDeleteEverything)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandStepsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
