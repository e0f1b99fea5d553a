// Feeds arbitrary bytes to the clipboard payload reader: a payload is read whole or rejected,
// and whatever reads must paste soundly and survive everything PasteFaults asks of it.
#include "PasteExercise.h"
#include "model/ObjectId.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace norvane;
    // Each input is a fresh program run.
    ResetNextObjectId(0);
    const std::string fault
        = fuzz::PasteFaults(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "fuzz_clipboard_payload: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
