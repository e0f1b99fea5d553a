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

// Draws the selected items for a picture, in diagram coordinates, with an invisible white frame
// 5 units outside them. Returns the framed picture's extent.
Rect DrawSelectionForExport(Surface &surface, const NorvaneDoc &doc, const DrawingTools &tools);

} // namespace norvane
