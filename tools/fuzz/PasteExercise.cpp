/*
 * Reads bytes as a clipboard payload and pastes them into a fresh document through a fixed visible
 * area. It then applies the diagram checks: no item lost, references sound, positions on the
 * plane. Next it copies the pasted selection back to a payload, then reads and pastes that payload
 * again. Finally it runs the store, edit and deletion checks in turn, returning the first fault
 * found.
 */
#include "PasteExercise.h"

#include "DiagramExercise.h"
#include "document/ClipboardPayload.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/ClipboardStream.h"
#include "model/VisibleArea.h"

namespace norvane::fuzz {

namespace {

// Gives the paste a fixed visible rectangle, 800 by 600 with its corner at (40, 30), over the
// document being pasted into.
class Area : public VisibleArea
{
public:
    explicit Area(const NorvaneDoc &doc)
        : doc_(doc)
    {}
    Rect VisibleDiagramRect() const override { return {40, 30, 840, 630}; }
    const ItemDocument &Document() const override { return doc_; }

private:
    const NorvaneDoc &doc_;
};

} // namespace

std::string PasteFaults(std::string_view bytes)
{
    std::vector<DiagramEdits::PastedItem> items;
    try {
        items = ClipboardPayload::Read(bytes);
    } catch (const PayloadError &) {
        return {};
    }
    // The count is taken here because the vector is moved into the paste below.
    const size_t count = items.size();
    NorvaneDoc doc;
    const Area view(doc);
    DiagramEdits(doc).PasteGroup(std::move(items), view);
    // Fewer objects than payload items means the paste dropped some; more objects are accepted.
    if (doc.Objects().size() < count)
        return "the paste lost items";
    if (std::string fault = BrokenReferences(doc); !fault.empty())
        return "after pasting: " + fault;
    if (std::string fault = OffThePlane(doc); !fault.empty())
        return "after pasting: " + fault;

    // What was pasted is selected; its copy must read and paste again.
    if (const auto again = ClipboardPayload::Write(doc)) {
        try {
            DiagramEdits(doc).PasteGroup(ClipboardPayload::Read(*again), view);
        } catch (const PayloadError &) {
            return "a payload written by copy does not read back";
        }
        if (std::string fault = BrokenReferences(doc); !fault.empty())
            return "after pasting the copy: " + fault;
        if (std::string fault = OffThePlane(doc); !fault.empty())
            return "after pasting the copy: " + fault;
    }
    // The store check runs before and after the edits, so both states must store, load and store
    // to equal bytes.
    for (auto check : {UnstableStore, EditFaults, UnstableStore, DeletionFaults}) {
        if (std::string fault = check(doc); !fault.empty())
            return fault;
    }
    return {};
}

} // namespace norvane::fuzz
