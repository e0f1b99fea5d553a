/*
 * Tests whether a pixel's centre falls inside the ellipse inscribed in a rectangle.
 */
#include "geometry.h"

namespace norvane {

bool EllipseContains(const Rect &box, Point p)
{
    // Rejecting points outside the box first also keeps rx and ry nonzero below.
    if (!box.Contains(p))
        return false;
    const double rx = box.Width() / 2.0;
    const double ry = box.Height() / 2.0;
    const double dx = (p.x + 0.5 - box.left - rx) / rx;
    const double dy = (p.y + 0.5 - box.top - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace norvane
