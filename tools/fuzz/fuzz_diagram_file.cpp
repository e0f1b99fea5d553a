// Feeds arbitrary bytes to the diagram loader. Whatever loads must also store, and the stored
// bytes must load again to the same bytes.
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"
#include "model/ObjectId.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input is a fresh program run.
    norvane::ResetNextObjectId(0);
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::unique_ptr<norvane::NorvaneDoc> doc;
    try {
        doc = norvane::LoadDiagram(bytes);
    } catch (const norvane::ArchiveError &) {
        return 0;
    }
    const std::string stored = norvane::StoreDiagram(*doc);
    const auto again = norvane::LoadDiagram(stored);
    if (norvane::StoreDiagram(*again) != stored)
        std::abort();
    // Deleting everything exercises the cascade over whatever references the file made.
    doc->SelectAll(true);
    doc->DeleteSelected();
    return 0;
}
