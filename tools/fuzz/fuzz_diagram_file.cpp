// Feeds arbitrary bytes to the diagram loader. Whatever loads must keep every record as an item,
// keep to the coordinate limits, hold sound references, store and load back to the same bytes,
// and survive copying, extreme moves and resizing, deleting items one by one and then
// everything.
#include "DiagramExercise.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"
#include "model/ObjectId.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(const std::string &fault)
{
    if (fault.empty())
        return;
    std::fprintf(stderr, "fuzz_diagram_file: %s\n", fault.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace norvane;
    // Each input is a fresh program run.
    ResetNextObjectId(0);
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::unique_ptr<NorvaneDoc> doc;
    try {
        doc = LoadDiagram(bytes);
    } catch (const ArchiveError &) {
        return 0;
    }
    Check(fuzz::LostRecords(bytes, *doc));
    Check(fuzz::OffThePlane(*doc));
    Check(fuzz::BrokenReferences(*doc));
    Check(fuzz::UnstableStore(*doc));
    Check(fuzz::EditFaults(*doc));
    Check(fuzz::UnstableStore(*doc));
    Check(fuzz::DeletionFaults(*doc));
    return 0;
}
