/*
 * Redraws selected areas of a diagram. The constructor keeps, in object-list order, the items
 * whose ink recorded by an InkTracker touches any of the areas. Draw then paints them in two
 * passes, connectors first and bodies second. Cells merges many small areas into at most one box
 * per grid cell, so there are fewer rectangles to test items against.
 */
#include "AreaDrawing.h"

#include "InkTracker.h"
#include "model/DiagramObject.h"

#include <map>
#include <utility>

namespace norvane {

AreaDrawing::AreaDrawing(const InkTracker &tracker, const std::vector<Rect> &areas)
{
    if (areas.empty())
        return;
    // The bounds start as the first area and grow to cover every area. Testing against them first
    // rejects ink far from all areas before the loop over each area runs.
    Rect bounds = areas.front();
    for (const Rect &area : areas)
        bounds.Include(area);
    const auto meets = [&](const Ink &ink) {
        if (!ink.Meets(bounds))
            return false;
        for (const Rect &area : areas) {
            if (ink.Meets(area))
                return true;
        }
        return false;
    };
    for (const InkTracker::Entry &entry : tracker.Entries()) {
        // Connectors and body are tested separately, so Draw repaints only the parts of an item
        // that reach an area.
        const bool connectors = meets(entry.connectors);
        const bool body = meets(entry.body);
        if (connectors || body)
            candidates_.push_back({entry.item, connectors, body});
    }
}

void AreaDrawing::Draw(Surface &surface, const DrawingTools &tools) const
{
    // The order of a full drawing: every line under every item, the list's tail first.
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
        if (it->connectors)
            it->item->DrawConnectors(surface, tools);
    }
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
        if (it->body)
            it->item->Draw(surface, tools);
    }
}

std::vector<Rect>
AreaDrawing::Cells(const std::vector<Rect> &areas, const Rect &visible, int32_t cell)
{
    std::map<std::pair<int32_t, int32_t>, Rect> cells;
    for (const Rect &area : areas) {
        const Rect a = area.Intersected(visible);
        if (a.IsEmpty())
            continue;
        // Right and bottom edges are treated as exclusive, hence the -1. With visible.left 0, a
        // cell size of 100 and an area spanning x 150 to 250, the columns run from 1 to 249/100 =
        // 2.
        const int32_t firstColumn = (a.left - visible.left) / cell;
        const int32_t lastColumn = (a.right - 1 - visible.left) / cell;
        const int32_t firstRow = (a.top - visible.top) / cell;
        const int32_t lastRow = (a.bottom - 1 - visible.top) / cell;
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            for (int32_t column = firstColumn; column <= lastColumn; ++column) {
                const int32_t left = visible.left + column * cell;
                const int32_t top = visible.top + row * cell;
                const Rect part{std::max(a.left, left),
                                std::max(a.top, top),
                                std::min(a.right, left + cell),
                                std::min(a.bottom, top + cell)};
                // The first piece falling in a cell adds that cell; later pieces in the same cell
                // widen its box.
                auto [found, added] = cells.try_emplace({row, column}, part);
                if (!added)
                    found->second.Include(part);
            }
        }
    }
    std::vector<Rect> out;
    out.reserve(cells.size());
    // The map's key order yields the cells row by row from the top, and column by column from the
    // left within each row.
    for (const auto &[key, box] : cells)
        out.push_back(box);
    return out;
}

} // namespace norvane
