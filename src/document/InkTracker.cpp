/*
 * Keeps each item's connector and body ink in object-list order and compares it with the live
 * diagram. Changes first checks that the list still holds the same item pointers in the same
 * order. If it does, every ink that differs adds both its old and its new cover to the result and
 * is brought up to date. If not, it captures anew and reports nothing.
 */
#include "InkTracker.h"

#include "NorvaneDoc.h"
#include "model/DiagramObject.h"

namespace norvane {

void InkTracker::Capture(const NorvaneDoc &doc)
{
    const auto &objects = doc.Objects();
    entries_.clear();
    entries_.reserve(objects.size());
    for (const auto &item : objects)
        entries_.push_back({item.get(), item->ConnectorInk(), item->ItemInk()});
    captured_ = true;
}

std::optional<std::vector<Rect>> InkTracker::Changes(const NorvaneDoc &doc)
{
    const auto &objects = doc.Objects();
    bool sameItems = captured_ && objects.size() == entries_.size();
    for (size_t i = 0; sameItems && i < objects.size(); ++i)
        sameItems = objects[i].get() == entries_[i].item;
    // Positions no longer match up, so comparing entry by entry would pair different items.
    if (!sameItems) {
        Capture(doc);
        return std::nullopt;
    }
    std::vector<Rect> changed;
    bool everywhere = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        Entry &entry = entries_[i];
        for (auto [kept, now] : {std::pair{&entry.connectors, objects[i]->ConnectorInk()},
                                 std::pair{&entry.body, objects[i]->ItemInk()}}) {
            if (*kept == now)
                continue;
            // Entries are updated even when the result is dropped, so the next call compares
            // against this state.
            everywhere = everywhere || kept->IsEverywhere() || now.IsEverywhere();
            kept->Cover(changed, LinePiece);
            now.Cover(changed, LinePiece);
            *kept = now;
        }
    }
    if (everywhere)
        return std::nullopt;
    return changed;
}

} // namespace norvane
