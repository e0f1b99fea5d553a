#pragma once

#include "platform/geometry.h"

#include <QPointer>

class QPagedPaintDevice;

namespace norvane {

class DocumentSession;
class NorvaneDoc;
struct DrawingTools;

// Prints a diagram on exactly one page: stretched to the printable area, each axis on its own,
// while Fit to page is on; otherwise at 100 units an inch from the top-left of the diagram,
// cutting off what does not fit. The selection is hidden on paper and items use their small
// print fonts. The job holds its document's session only weakly, so a document closed in the
// meantime is simply not printed.
class DiagramPrinter
{
public:
    enum class Outcome {
        Printed,
        // At a fixed scale an empty diagram has no page to print.
        NothingToPrint,
        DocumentClosed,
        // The device refused to start (no printer, an unwritable file).
        DeviceFailed,
    };

    DiagramPrinter(DocumentSession &session, const DrawingTools &tools);

    // Prints onto a printer or a PDF writer, following the Fit to page setting.
    Outcome Print(QPagedPaintDevice &device);

    // The area of the diagram that is printed: every item's bounds, 5 units around. Empty
    // (left past right) when the diagram has no items.
    static Rect PrintExtent(const NorvaneDoc &doc);
    // How many diagram units a printable size in millimetres holds at 100 units an inch.
    static int32_t UnitsForMillimetres(int32_t millimetres);

private:
    QPointer<DocumentSession> session_;
    const DrawingTools &tools_;
};

} // namespace norvane
