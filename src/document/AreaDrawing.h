#pragma once

#include "model/Ink.h"
#include "platform/geometry.h"

#include <vector>

namespace norvane {

class DiagramObject;
class InkTracker;
class Surface;
struct DrawingTools;

// Paints places of a laid-out diagram again: draws, in a full drawing's order, the items that
// may paint inside any of a few areas. The surface clips to the places; inside them the pixels
// are exactly those of a full drawing.
class AreaDrawing
{
public:
    // Finds the items that may paint inside any of areas, from where the tracker last saw
    // their ink; the diagram has not changed since.
    AreaDrawing(const InkTracker &tracker, const std::vector<Rect> &areas);

    void Draw(Surface &surface, const DrawingTools &tools) const;

    // Rectangles covering every area inside visible: in each cell of a grid of `cell` units
    // laid from visible's corner, the box of what the areas cover there. Far fewer than the
    // areas of a long line's pieces, to test items against.
    static std::vector<Rect>
    Cells(const std::vector<Rect> &areas, const Rect &visible, int32_t cell);

private:
    struct Candidate
    {
        DiagramObject *item;
        bool connectors;
        bool body;
    };
    // In the object list's order.
    std::vector<Candidate> candidates_;
};

} // namespace norvane
