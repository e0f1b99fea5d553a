#pragma once

#include <QString>

class QPaintDevice;

namespace norvane {

struct DrawingTools;
class NorvaneDoc;
struct Rect;

// Writes the picture Copy Diagram makes of the whole shown diagram, as PNG or SVG by the
// file's extension: every shown item but the justification label, drawn after a settled
// rendering, framed 5 units wide in white. The selection is left as it was.
bool ExportPicture(NorvaneDoc &doc, const DrawingTools &tools, const QString &path, QString *error);

// Draws the selection for export onto any paint device whose top-left shows frame's corner.
void PaintSelection(QPaintDevice &device,
                    const NorvaneDoc &doc,
                    const DrawingTools &tools,
                    const Rect &frame);

} // namespace norvane
