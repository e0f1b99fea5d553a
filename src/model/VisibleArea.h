#pragma once

#include "platform/geometry.h"

namespace norvane {

class ItemDocument;

// The part of a diagram a view shows, as new items need it to find a free spot.
class VisibleArea
{
public:
    virtual ~VisibleArea() = default;

    // The client rectangle shifted by the scroll offset, in diagram coordinates.
    virtual Rect VisibleDiagramRect() const = 0;
    virtual const ItemDocument &Document() const = 0;
};

} // namespace norvane
