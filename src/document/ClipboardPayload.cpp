/*
 * Writes the selected items into one byte payload that begins with a 32-bit total, and reads such
 * a payload back into new items. Write completes the selection first, then sums each item's
 * clipboard size to size the stream exactly, then writes the items in list order. Read checks the
 * total, limits the stream to it, and rebuilds items by type code until the limit is reached.
 */
#include "ClipboardPayload.h"

#include "NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/ClipboardStream.h"
#include "model/ItemFactory.h"

#include <cstdint>
#include <memory>

namespace norvane {

void ClipboardPayload::CompleteSelection(NorvaneDoc &doc)
{
    if (DiagramObject *label = doc.FindObject(doc.JustificationLabelId()))
        label->SetSelected(false);
    for (const auto &item : doc.Objects()) {
        if (item->GetType() != ObjectType::Attribute)
            continue;
        const DiagramObject *owner = static_cast<const Attribute &>(*item).Owner();
        if (owner && owner->IsSelected())
            item->SetSelected(true);
    }
}

std::optional<std::string> ClipboardPayload::Write(NorvaneDoc &doc)
{
    CompleteSelection(doc);
    // The 4 counts the total's own integer. Summing in 64 bits means large item sizes cannot
    // overflow before the INT32_MAX check.
    int64_t total = 4;
    bool any = false;
    for (const auto &item : doc.Objects()) {
        if (item->IsSelected()) {
            total += item->GetClipboardSize();
            any = true;
        }
    }
    if (!any || total > INT32_MAX)
        return std::nullopt;

    ClipboardStream stream(static_cast<size_t>(total));
    stream.PutInt(static_cast<int32_t>(total));
    for (const auto &item : doc.Objects()) {
        if (item->IsSelected())
            item->WriteClipboard(stream);
    }
    return stream.Bytes();
}

std::vector<DiagramEdits::PastedItem> ClipboardPayload::Read(std::string_view payload)
{
    ClipboardStream stream(payload);
    const int32_t total = stream.GetInt();
    if (total < 4 || static_cast<size_t>(total) > payload.size())
        throw PayloadError("the payload's total disagrees with its data");
    // Whatever follows the total is not ours to read.
    stream.SetLimit(static_cast<size_t>(total));

    std::vector<DiagramEdits::PastedItem> items;
    while (stream.Offset() < stream.Limit()) {
        std::unique_ptr<DiagramObject> item = NewItemOfType(stream.GetInt());
        if (!item)
            throw PayloadError("unknown item type in the payload");
        // The identifier the item was made with is taken before ReadClipboard loads the stored
        // one, so both can travel on to PasteGroup.
        const int32_t newId = item->Id();
        item->ReadClipboard(stream);
        items.push_back({std::move(item), newId});
    }
    return items;
}

} // namespace norvane
