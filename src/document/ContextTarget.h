#pragma once

#include "DiagramEdits.h"
#include "model/RelationshipEnd.h"
#include "platform/geometry.h"

#include <cstdint>

namespace norvane {

class NorvaneDoc;

// What a right click on the canvas chose, and the commands of the menu it opens: the item menu
// (stacking order) or the end menu (the marks and the placement of one relationship end).
// Items are kept by identifier, since an undo between the click and the command replaces them.
class ContextTarget
{
public:
    enum class Menu { None, Item, End };

    explicit ContextTarget(NorvaneDoc &doc);

    // Scans from the top-most item: a relationship's end notation, then any item that claims p.
    Menu Pick(Point p);
    Menu Chosen() const;

    // Each returns whether it changed anything; without a matching target nothing happens.
    bool BringToFront();
    bool SendToBack();
    bool SetEndMarks(Cardinality cardinality, Participation participation);
    // A fixed end goes back to automatic placement; an automatic one stays where it is, fixed.
    bool ToggleAutoPosition();
    // The check mark of Auto Position.
    bool EndIsAutomatic() const;

private:
    const RelationshipEnd *End() const;

    NorvaneDoc &doc_;
    DiagramEdits edits_;
    int32_t itemId_ = -1;
    int32_t relationshipId_ = -1;
    int end_ = 0;
};

} // namespace norvane
