#include "EndNotation.h"

#include "Entity.h"
#include "Options.h"
#include "RelationshipEnd.h"
#include "platform/surface.h"

#include <cmath>
#include <cstdlib>

namespace norvane {

namespace {

constexpr double NoCandidateYet = 99999999.0;

// The candidates of one side are first, first + 5, first + 10, ... while below limit, and
// limit itself; when first already reaches limit, limit alone. Returns the one nearest to t,
// the lower one on a tie (the candidates are visited in ascending order and an earlier one
// keeps a tie). Computed directly rather than by visiting every candidate, whose number
// grows with the box.
int64_t NearestOnSide(int64_t first, int64_t limit, int64_t t)
{
    if (first >= limit)
        return limit;
    const int64_t last = first + 5 * ((limit - first - 1) / 5);
    int64_t nearest = first;
    if (t >= last) {
        nearest = last;
    } else if (t > first) {
        const int64_t below = first + 5 * ((t - first) / 5);
        nearest = t - below <= below + 5 - t ? below : below + 5;
    }
    return std::abs(limit - t) < std::abs(nearest - t) ? limit : nearest;
}

} // namespace

AttachPoint FindAttachPoint(Point p, const Entity &e)
{
    return FindAttachPoint(p, e.Position(), e.Height());
}

AttachPoint FindAttachPoint(Point p, Point corner, int32_t height)
{
    const int64_t ex = corner.x;
    const int64_t ey = corner.y;
    const int64_t h = height;
    // Each side's nearest candidate; along one side the distance to p only varies with one
    // coordinate.
    const int64_t sideY = NearestOnSide(ey + 10, ey + h - 10, p.y);
    const int64_t sideX = NearestOnSide(ex + 10, ex + 80, p.x);
    const struct
    {
        int64_t x;
        int64_t y;
        AttachSide side;
    } winners[] = {
        {ex - 15, sideY, AttachSide::Left},
        {sideX, ey - 15, AttachSide::Top},
        {ex + 105, sideY, AttachSide::Right},
        {sideX, ey + h + 15, AttachSide::Bottom},
    };
    // The sides compete as their candidates would have one by one: the first strictly nearer
    // one wins.
    AttachPoint best;
    double bestDistance = NoCandidateYet;
    for (const auto &w : winners) {
        const double dx = static_cast<double>(p.x) - static_cast<double>(w.x);
        const double dy = static_cast<double>(p.y) - static_cast<double>(w.y);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = {{SaturateToInt32(w.x), SaturateToInt32(w.y)}, static_cast<int32_t>(w.side)};
        }
    }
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
