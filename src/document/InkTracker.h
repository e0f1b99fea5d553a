#pragma once

#include "model/Ink.h"
#include "platform/geometry.h"

#include <optional>
#include <vector>

namespace norvane {

class DiagramObject;
class NorvaneDoc;

// Remembers where every item of a laid-out diagram puts its ink, so that after a change only
// the places whose pixels may differ need painting again: the old and the new ink of every
// item whose ink moved. A change that keeps every item's ink where it was (a renamed item, a
// new selection) goes unseen; those repaint everything.
class InkTracker
{
public:
    // Pieces of a line's cover are at most this long.
    static constexpr int32_t LinePiece = 32;

    // Remembers the diagram as it is laid out now.
    void Capture(const NorvaneDoc &doc);
    // The rectangles, in diagram units, that together cover every changed place since the last
    // capture, and captures anew. Nothing at all when the items themselves changed (added,
    // removed, reordered) or an item cannot say where it paints: then everything may differ.
    std::optional<std::vector<Rect>> Changes(const NorvaneDoc &doc);

    struct Entry
    {
        DiagramObject *item;
        Ink connectors;
        Ink body;
    };
    // Every item with its ink as last captured, in the object list's order.
    const std::vector<Entry> &Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    bool captured_ = false;
};

} // namespace norvane
