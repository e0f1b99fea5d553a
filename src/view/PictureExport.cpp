/*
 * Writes a picture of the diagram as PNG or SVG, picked by the path's suffix. ExportPicture first
 * draws the diagram once onto a one-pixel scratch image so items can measure themselves. It then
 * records each item's selection and selects everything except the justification label. A second
 * drawing through DrawSelectionForExport yields the frame to export. The picture is encoded into
 * an in-memory buffer, every item's selection is put back, and only a fully encoded buffer goes to
 * WriteFileSafely. PaintSelection moves the surface's origin so the frame's top-left corner lands
 * on the device's pixel 0,0.
 */
#include "PictureExport.h"

#include "document/DiagramDrawing.h"
#include "document/NorvaneDoc.h"
#include "model/DiagramObject.h"
#include "platform/qt/DiagramFileIO.h"
#include "platform/qt/QtSurface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace norvane {

namespace {

// A PNG picture is drawn whole in memory, four bytes a pixel: 64 million pixels take 256 MB.
constexpr int64_t MaxPngPixels = 64'000'000;
// Past this some image viewers and paint engines stop coping.
constexpr int64_t MaxPngSide = 32'767;

// Width or height of the picture, at least one unit, never wrapped around.
int64_t Extent(int32_t low, int32_t high)
{
    // The subtraction is done in 64 bits so two far-apart int32 bounds cannot wrap. For example,
    // low -2,000,000,000 and high 2,000,000,000 give 4,000,000,000. An empty or inverted frame
    // gives 1.
    return std::max<int64_t>(1, int64_t{high} - int64_t{low});
}

} // namespace

void PaintSelection(QPaintDevice &device,
                    const NorvaneDoc &doc,
                    const DrawingTools &tools,
                    const Rect &frame)
{
    QPainter painter(&device);
    QtSurface surface(painter);
    // Drawing at diagram point (frame.left, frame.top) now lands at the device's top-left, so the
    // device only needs to be the frame's size.
    surface.SetWindowOrigin({frame.left, frame.top});
    DrawSelectionForExport(surface, doc, tools);
}

bool ExportPicture(NorvaneDoc &doc, const DrawingTools &tools, const QString &path, QString *error)
{
    // The suffix is lower-cased first, so "A.PNG" is accepted. Any other suffix, or none, is
    // refused before the document's selection is touched.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg")) {
        if (error)
            *error = QStringLiteral("Pictures are written as .png or .svg files.");
        return false;
    }

    // Items measure themselves while drawing: one rendering first, as the canvas does.
    QImage scratch(1, 1, QImage::Format_RGB32);
    {
        // The scratch image is one pixel, so almost nothing drawn is kept. The pass is run only
        // for what items measure about themselves while drawing.
        QPainter painter(&scratch);
        QtSurface surface(painter);
        DrawDiagram(surface, doc, tools);
    }

    // Each item's selection is stored by address and restored after encoding. Nothing is added or
    // removed in between, so every item is found again.
    std::unordered_map<const DiagramObject *, bool> selection;
    for (const auto &item : doc.Objects())
        selection.emplace(item.get(), item->IsSelected());
    // This selection is only for the drawing. It is undone for every item before the function
    // returns, whether or not encoding succeeded.
    doc.SelectAll(true);
    // The justification label never goes into a copy.
    if (DiagramObject *label = doc.FindObject(doc.JustificationLabelId()))
        label->SetSelected(false);

    Rect frame;
    {
        QPainter painter(&scratch);
        QtSurface surface(painter);
        // DrawSelectionForExport both draws and returns the frame. Only the frame is used from
        // this pass; the real picture is drawn later with PaintSelection.
        frame = DrawSelectionForExport(surface, doc, tools);
    }
    const int64_t width = Extent(frame.left, frame.right);
    const int64_t height = Extent(frame.top, frame.bottom);
    // QSize takes int, so each side is clamped to INT32_MAX. A PNG never gets this far past 32,767
    // a side, so the clamp only matters for SVG.
    const QSize size(static_cast<int>(std::min<int64_t>(width, INT32_MAX)),
                     static_cast<int>(std::min<int64_t>(height, INT32_MAX)));

    // Drawn into memory first, so that nothing reaches the file unless the whole picture does.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // This is the reason used when encoding fails without a more specific one. WriteFileSafely may
    // replace it.
    QString reason = QStringLiteral("The picture could not be encoded.");
    bool ok = true;
    if (suffix == QStringLiteral("png")
        && (width > MaxPngSide || height > MaxPngSide || width * height > MaxPngPixels)) {
        ok = false;
        reason = QStringLiteral("At %1 by %2 pixels it would be larger than a PNG picture may be "
                                "here (%3 million pixels, %4 a side). An SVG picture has no such "
                                "limit.")
                     .arg(width)
                     .arg(height)
                     .arg(MaxPngPixels / 1'000'000)
                     .arg(MaxPngSide);
    } else if (suffix == QStringLiteral("png")) {
        QImage image(size, QImage::Format_RGB32);
        // A null image means the allocation failed. This is reported instead of drawing into
        // nothing.
        if (image.isNull()) {
            ok = false;
            reason = QStringLiteral("There is not enough memory for the picture.");
        } else {
            // Format_RGB32 has no alpha, so the background must be filled white before drawing.
            image.fill(Qt::white);
            PaintSelection(image, doc, tools, frame);
            // ok depends only on whether the PNG encoding into the buffer succeeded.
            ok = image.save(&buffer, "PNG");
        }
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // The size and the view box are the same, so one diagram unit is one SVG unit. Nothing in
        // this branch sets ok to false.
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(PrintableFileName(QFileInfo(path).completeBaseName()));
        PaintSelection(svg, doc, tools, frame);
    }
    // Restoring before the write means a failed write still leaves the selection as it was.
    for (const auto &item : doc.Objects())
        item->SetSelected(selection[item.get()]);
    if (ok)
        ok = WriteFileSafely(path, buffer.data(), &reason);
    // The caller's message names the path and adds whichever reason was set last.
    if (!ok && error)
        *error = QStringLiteral("The picture could not be written to \"%1\":\n%2")
                     .arg(PrintableFileName(path), reason);
    return ok;
}

} // namespace norvane
