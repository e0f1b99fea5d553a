#pragma once

#include <QString>

namespace norvane {

class DrawingTools;
class NorvaneDoc;

// Writes the picture Copy Diagram makes of the whole shown diagram, as PNG or SVG by the
// file's extension: every shown item but the justification label, drawn after a settled
// rendering, framed 5 units wide in white. The selection is left as it was.
bool ExportPicture(NorvaneDoc &doc, const DrawingTools &tools, const QString &path, QString *error);

} // namespace norvane
