/*
 * Paints and lays out the diagram by walking the document's object list. Drawing runs from the
 * tail of the list to its head in two passes, connectors first and then the items. Layout measures
 * every item before placing any, because placement reads those sizes. The area variant skips items
 * whose connectors or drawing miss the rectangle. The export variant draws only the selected items
 * and collects their extent.
 */
#include "DiagramDrawing.h"

#include "NorvaneDoc.h"
#include "model/DiagramObject.h"
#include "platform/surface.h"

namespace norvane {

void DrawDiagram(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools)
{
    const auto &objects = doc.Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        (*it)->DrawConnectors(surface, tools);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        (*it)->Draw(surface, tools);
}

void LayoutDiagram(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools)
{
    // Everything else is placed from the entities' sizes.
    for (const auto &item : doc.Objects())
        item->LayoutSize(surface, tools);
    LayoutPlacement(surface, doc, tools);
}

void LayoutPlacement(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools)
{
    for (const auto &item : doc.Objects())
        item->Layout(surface, tools);
}

void DrawDiagramArea(Surface &surface,
                     const NorvaneDoc &doc,
                     const DrawingTools &tools,
                     const Rect &area)
{
    const auto &objects = doc.Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->ConnectorsMeet(area))
            (*it)->DrawConnectors(surface, tools);
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->DrawMeets(area))
            (*it)->Draw(surface, tools);
    }
}

Rect DrawSelectionForExport(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools)
{
    // Starts inverted, with left and top above and right and bottom below any coordinate an item
    // should reach, so that the extent comes from the selected items alone.
    Rect bounds{999999, 999999, -999999, -999999};
    const auto &objects = doc.Objects();
    // Two passes over the selection, connectors first, so that lines lie under the boxes as they
    // do on the canvas.
    for (bool connectors : {true, false}) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if ((*it)->IsSelected())
                (*it)->DrawForExport(surface, bounds, connectors, tools);
        }
    }
    const Rect frame = bounds.Inflated(5);
    // A white pen with a hollow brush outlines the frame without painting over anything drawn
    // inside it.
    surface.SelectStock(StockObject::WhitePen);
    surface.SelectStock(StockObject::HollowBrush);
    surface.Rectangle(frame);
    return frame;
}

} // namespace norvane
