#pragma once

#include "platform/geometry.h"

#include <cstdint>

namespace norvane {

class Entity;
class Surface;

struct AttachPoint
{
    Point point;
    int32_t side = 0;

    friend bool operator==(const AttachPoint &, const AttachPoint &) = default;
};

// The candidate point 15 units outside the box of e nearest to p; earlier candidates win ties.
AttachPoint FindAttachPoint(Point p, const Entity &e);
// The same for an entity box at corner with that height, whatever height drawing measured or a
// file gave it.
AttachPoint FindAttachPoint(Point p, Point corner, int32_t height);

// Continues the relationship line 2 units into the box and draws the crow's-foot marks of one
// end at attachment point a.
void DrawEndNotation(
    Surface &surface, Point a, int32_t side, int32_t cardinality, int32_t participation);

} // namespace norvane
