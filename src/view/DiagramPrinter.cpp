#include "DiagramPrinter.h"

#include "DocumentSession.h"
#include "document/DiagramDrawing.h"
#include "document/NorvaneDoc.h"
#include "model/DiagramObject.h"
#include "model/Options.h"
#include "platform/qt/QtSurface.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>
#include <vector>

namespace norvane {

namespace {

// Hides the selection and switches the items to their print fonts for as long as it lives.
class PrintingState
{
public:
    explicit PrintingState(NorvaneDoc &doc)
        : doc_(doc)
        , selection_(doc.SelectedPositions())
    {
        doc_.SelectAll(false);
        AppOptions().PrintingFlag = true;
    }
    ~PrintingState()
    {
        AppOptions().PrintingFlag = false;
        doc_.SelectPositions(selection_);
    }
    PrintingState(const PrintingState &) = delete;
    PrintingState &operator=(const PrintingState &) = delete;

private:
    NorvaneDoc &doc_;
    std::vector<size_t> selection_;
};

constexpr double InchesPerMillimetre = 0.03937007874015748;
constexpr double UnitsPerInch = 100.0;

} // namespace

DiagramPrinter::DiagramPrinter(DocumentSession &session, const DrawingTools &tools)
    : session_(&session)
    , tools_(tools)
{}

Rect DiagramPrinter::PrintExtent(const NorvaneDoc &doc)
{
    Rect extent{9999999, 9999999, -9999999, -9999999};
    const auto &objects = doc.Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        (*it)->ExtendBounds(extent);
    return extent.Inflated(5);
}

int32_t DiagramPrinter::UnitsForMillimetres(int32_t millimetres)
{
    return static_cast<int32_t>(millimetres * InchesPerMillimetre * UnitsPerInch);
}

DiagramPrinter::Outcome DiagramPrinter::Print(QPagedPaintDevice &device)
{
    if (!session_)
        return Outcome::DocumentClosed;
    NorvaneDoc &doc = session_->Doc();

    // A diagram never shown (printed from the command line) is measured in the screen fonts
    // first, as the canvas would have done: the page's extent depends on it.
    {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        QtSurface surface(painter);
        LayoutDiagram(surface, doc, tools_);
    }

    const bool fitPage = AppOptions().FitPage;
    PrintingState printing(doc);
    const Rect extent = PrintExtent(doc);
    // At a fixed scale the page starts at the top of the extent; past its bottom there is
    // nothing to print, which is the case of an empty diagram.
    if (!fitPage && extent.top > extent.bottom)
        return Outcome::NothingToPrint;

    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::DeviceFailed;
    // What lies beyond the printable area is not printed, margins included.
    painter.setClipRect(QRect(0, 0, device.width(), device.height()));
    QtSurface surface(painter);
    const DeviceCaps caps = surface.DeviceCapabilities();
    if (fitPage) {
        // An empty diagram gives a negative extent: a blank page, as nothing is drawn.
        surface.SetWindowExtent({extent.Width(), extent.Height()});
    } else {
        surface.SetWindowExtent(
            {UnitsForMillimetres(caps.widthMm), UnitsForMillimetres(caps.heightMm)});
    }
    surface.SetWindowOrigin({extent.left, extent.top});
    surface.SetViewportExtent({caps.widthPixels, caps.heightPixels});
    DrawDiagram(surface, doc, tools_);
    painter.end();
    return Outcome::Printed;
}

} // namespace norvane
