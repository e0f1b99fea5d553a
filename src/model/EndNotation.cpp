#include "EndNotation.h"

#include "Entity.h"
#include "Options.h"
#include "RelationshipEnd.h"
#include "platform/surface.h"

#include <cmath>

namespace norvane {

namespace {

constexpr double NoCandidateYet = 99999999.0;

// Visits start + 5, start + 10, ... and ends exactly on limit.
template<typename Visit>
void StepToLimit(int32_t start, int32_t limit, Visit visit)
{
    for (int32_t v = start + 5;; v += 5) {
        if (v >= limit) {
            visit(limit);
            return;
        }
        visit(v);
    }
}

} // namespace

AttachPoint FindAttachPoint(Point p, const Entity &e)
{
    const int32_t ex = e.x;
    const int32_t ey = e.y;
    const int32_t h = e.height;
    AttachPoint best;
    double bestDistance = NoCandidateYet;
    auto consider = [&](int32_t cx, int32_t cy, AttachSide side) {
        const double dx = static_cast<double>(p.x) - cx;
        const double dy = static_cast<double>(p.y) - cy;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = {{cx, cy}, static_cast<int32_t>(side)};
        }
    };
    StepToLimit(ey + 5, ey + h - 10, [&](int32_t cy) { consider(ex - 15, cy, AttachSide::Left); });
    StepToLimit(ex + 5, ex + 80, [&](int32_t cx) { consider(cx, ey - 15, AttachSide::Top); });
    StepToLimit(
        ey + 5, ey + h - 10, [&](int32_t cy) { consider(ex + 105, cy, AttachSide::Right); });
    StepToLimit(
        ex + 5, ex + 80, [&](int32_t cx) { consider(cx, ey + h + 15, AttachSide::Bottom); });
    return best;
}

void DrawEndNotation(
    Surface &surface, Point a, int32_t side, int32_t cardinality, int32_t participation)
{
    surface.SelectStock(StockObject::BlackPen);
    surface.SelectStock(StockObject::WhiteBrush);
    int32_t dx = 0;
    int32_t dy = 0;
    switch (static_cast<AttachSide>(side)) {
    case AttachSide::Left:
        dx = 1;
        break;
    case AttachSide::Top:
        dy = 1;
        break;
    case AttachSide::Right:
        dx = -1;
        break;
    case AttachSide::Bottom:
        dy = -1;
        break;
    }
    surface.LineTo({a.x + 17 * dx, a.y + 17 * dy});
    if (!AppOptions().ShowCardPart)
        return;

    // Marks are given along the line (distance d from a) and across it (offset o).
    auto at = [&](int32_t d, int32_t o) -> Point {
        return dx != 0 ? Point{a.x + d * dx, a.y + o} : Point{a.x + o, a.y + d * dy};
    };
    auto bar = [&](int32_t d) {
        surface.MoveTo(at(d, -6));
        surface.LineTo(at(d, 7));
    };
    switch (static_cast<Cardinality>(cardinality)) {
    case Cardinality::One:
        bar(9);
        break;
    case Cardinality::Many:
        surface.MoveTo(at(17, -8));
        surface.LineTo(at(9, 0));
        surface.LineTo(at(17, 8));
        break;
    default:
        break;
    }
    switch (static_cast<Participation>(participation)) {
    case Participation::Mandatory:
        bar(4);
        break;
    case Participation::Optional: {
        const Point p0 = at(0, -6);
        const Point p1 = at(6, 6);
        surface.Ellipse({std::min(p0.x, p1.x),
                         std::min(p0.y, p1.y),
                         std::max(p0.x, p1.x),
                         std::max(p0.y, p1.y)});
        break;
    }
    default:
        break;
    }
}

} // namespace norvane
