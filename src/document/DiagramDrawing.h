#pragma once

#include "platform/geometry.h"

namespace norvane {

class NorvaneDoc;
class Surface;
struct DrawingTools;

// Draws every item of the diagram the way the canvas shows it: first the lines of every item,
// then every item, each layer from the tail of the object list to its head, so that lines lie
// under boxes and earlier items cover later ones.
void DrawDiagram(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools);

// Measures every item and brings up to date what drawing would: entity heights, hierarchy bars,
// the automatic ends of relationships and the rectangles of their names. Paints nothing; hit
// tests are right afterwards. Once laid out, DrawDiagram gives the settled picture at once.
void LayoutDiagram(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools);

// After LayoutDiagram and a move: places again what depends on where items stand (hierarchy
// bars, automatic relationship ends, the rectangles of names), without measuring sizes, which
// moves leave as they are.
void LayoutPlacement(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools);

// After LayoutDiagram: draws, in DrawDiagram's order, only the items that paint inside area
// (diagram coordinates), lines of items elsewhere that cross it included. Inside area the
// pixels are exactly those of DrawDiagram.
void DrawDiagramArea(Surface &surface,
                     const NorvaneDoc &doc,
                     const DrawingTools &tools,
                     const Rect &area);

// Draws the selected items for a picture, in diagram coordinates, with an invisible white frame
// 5 units outside them. Returns the framed picture's extent.
Rect DrawSelectionForExport(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools);

} // namespace norvane
