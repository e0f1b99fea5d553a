// Loads arbitrary bytes as a diagram and runs everything that reads one: the checker, the
// reports, drawing and the framing of a picture; then the diagram must still store and load
// back to the same bytes. Run with -timeout=2: no file may make any of these slow.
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
    std::fprintf(stderr, "fuzz_diagram_use: %s\n", fault.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace norvane;
    ResetNextObjectId(0);
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::unique_ptr<NorvaneDoc> doc;
    try {
        doc = LoadDiagram(bytes);
    } catch (const ArchiveError &) {
        return 0;
    }
    Check(fuzz::UseFaults(*doc));
    Check(fuzz::OffThePlane(*doc));
    Check(fuzz::UnstableStore(*doc));
    return 0;
}
