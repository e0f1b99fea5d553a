/*
 * Moves the selection to and from the system clipboard. A copy serialises the selected items into
 * a private MIME type and adds an SVG picture of them, plus a PNG picture below a size limit. Cut
 * completes the selection, then copies and deletes inside one named session edit. Paste prefers
 * text from another program, made into a note, over serialised items.
 */
#include "ClipboardTransfer.h"

#include "CanvasTools.h"
#include "DocumentSession.h"
#include "NorvaneView.h"
#include "PictureExport.h"
#include "document/ClipboardPayload.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/ClipboardStream.h"
#include "platform/qt/QtSurface.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdint>

namespace norvane {

const QString ClipboardTransfer::ItemsMimeType = QStringLiteral("application/x-norvane-items");

namespace {

const QString SvgMimeType = QStringLiteral("image/svg+xml");
const QString PngMimeType = QStringLiteral("image/png");

// A PNG picture is drawn whole in memory: past this size only the SVG picture goes along.
constexpr int64_t MaxPngPixels = 16'000'000;
// Either side past this also leaves out the PNG, even when the area is within MaxPngPixels: 20000
// by 10 is skipped.
constexpr int64_t MaxPngSide = 16'000;

// The text of another program, up to the first zero character as such programs end it.
QString PastedText(const QMimeData &data)
{
    QString text = data.text();
    // A zero in the first position leaves an empty text, which Paste treats as no text at all.
    if (const qsizetype end = text.indexOf(QChar(0)); end >= 0)
        text.truncate(end);
    return text;
}

} // namespace

// Returns null when ClipboardPayload::Write gives no payload, so nothing is drawn and nothing
// reaches the clipboard.
std::unique_ptr<QMimeData> ClipboardTransfer::SelectionMimeData(NorvaneDoc &doc,
                                                                const DrawingTools &tools)
{
    const std::optional<std::string> payload = ClipboardPayload::Write(doc);
    if (!payload)
        return nullptr;

    // Items measure themselves while drawing: one rendering first, as the canvas does.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // The rectangle DrawSelectionForExport returns sets both pictures' size and is handed to
    // PaintSelection.
    Rect frame;
    {
        // The painter and surface end with this scope, before the frame is used and before the
        // pictures are painted.
        QPainter painter(&scratch);
        QtSurface surface(painter);
        DrawDiagram(surface, doc, tools);
        frame = DrawSelectionForExport(surface, doc, tools);
    }
    // The difference is taken in 64 bits so it cannot overflow. It is at least 1, so an empty or
    // inverted frame still gives a one-pixel picture, and it is clamped to INT32_MAX for QSize.
    const int64_t width = std::max<int64_t>(1, int64_t{frame.right} - frame.left);
    const int64_t height = std::max<int64_t>(1, int64_t{frame.bottom} - frame.top);
    const QSize size(static_cast<int>(std::min<int64_t>(width, INT32_MAX)),
                     static_cast<int>(std::min<int64_t>(height, INT32_MAX)));

    auto data = std::make_unique<QMimeData>();
    data->setData(ItemsMimeType,
                  QByteArray(payload->data(), static_cast<qsizetype>(payload->size())));

    QBuffer svgBytes;
    svgBytes.open(QIODevice::WriteOnly);
    {
        // The generator is scoped so it is gone before the bytes are taken from the buffer.
        QSvgGenerator svg;
        svg.setOutputDevice(&svgBytes);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        PaintSelection(svg, doc, tools, frame);
    }
    data->setData(SvgMimeType, svgBytes.data());

    // Example: 4000 by 5000 is 20 million pixels, over the limit, so only the items and the SVG go
    // along.
    if (width <= MaxPngSide && height <= MaxPngSide && width * height <= MaxPngPixels) {
        QImage image(size, QImage::Format_RGB32);
        // A null image, as when its memory cannot be had, is skipped and the copy goes ahead
        // without a PNG.
        if (!image.isNull()) {
            // Format_RGB32 pixels start undefined, so the background is set before painting.
            image.fill(Qt::white);
            PaintSelection(image, doc, tools, frame);
            QBuffer pngBytes;
            pngBytes.open(QIODevice::WriteOnly);
            // When encoding fails the PNG is left out.
            if (image.save(&pngBytes, "PNG"))
                data->setData(PngMimeType, pngBytes.data());
        }
    }
    return data;
}

bool ClipboardTransfer::Copy()
{
    std::unique_ptr<QMimeData> data = SelectionMimeData(view_.Doc(), view_.Tools().Tools());
    // The view is repainted whether or not anything was copied; on success the clipboard takes
    // ownership of the MIME data.
    view_.RequestRepaint();
    if (!data)
        return false;
    QGuiApplication::clipboard()->setMimeData(data.release());
    return true;
}

void ClipboardTransfer::Cut()
{
    NorvaneDoc &doc = view_.Doc();
    // Completed before the test, so both the test and the copy see the completed selection.
    ClipboardPayload::CompleteSelection(doc);
    const bool anySelected = std::any_of(doc.Objects().begin(),
                                         doc.Objects().end(),
                                         [](const auto &item) { return item->IsSelected(); });
    // With nothing selected, or when the deletion is not confirmed, nothing is copied or deleted,
    // but the view still gets a settled repaint.
    if (anySelected && view_.ConfirmDelete()) {
        view_.Session().Edit(QStringLiteral("Cut"), [&] {
            // Items are deleted only when the copy reached the clipboard, so a selection that gave
            // no payload stays in place.
            if (Copy())
                DiagramEdits(doc).DeleteSelected();
        });
    }
    view_.RequestSettledRepaint();
}

void ClipboardTransfer::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // With no clipboard data, Paste returns without a repaint.
    if (!data)
        return;
    NorvaneDoc &doc = view_.Doc();
    // Text from another program wins over items, even when both are there.
    if (const QString text = data->hasText() ? PastedText(*data) : QString(); !text.isEmpty()) {
        view_.Session().Edit(QStringLiteral("Paste"),
                             [&] { DiagramEdits(doc).PasteNote(text.toStdString(), view_); });
    } else if (data->hasFormat(ItemsMimeType)) {
        const QByteArray bytes = data->data(ItemsMimeType);
        std::vector<DiagramEdits::PastedItem> items;
        try {
            // An unreadable payload brings a warning and leaves the document unchanged; an empty
            // one returns silently, and neither repaints.
            items = ClipboardPayload::Read(
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        } catch (const PayloadError &) {
            QMessageBox::warning(&view_,
                                 QStringLiteral("Norvane"),
                                 QStringLiteral("The clipboard holds diagram items that cannot "
                                                "be read. Nothing was pasted."));
            return;
        }
        if (items.empty())
            return;
        view_.Session().Edit(QStringLiteral("Paste"),
                             [&] { DiagramEdits(doc).PasteGroup(std::move(items), view_); });
    } else {
        return;
    }
    view_.RequestSettledRepaint();
}

void ClipboardTransfer::CopyDiagram()
{
    NorvaneDoc &doc = view_.Doc();
    // Positions are saved first, so the earlier selection is restored after the whole diagram is
    // copied, whether or not the copy succeeded.
    const std::vector<size_t> selection = doc.SelectedPositions();
    doc.SelectAll(true);
    Copy();
    doc.SelectPositions(selection);
    view_.RequestRepaint();
}

} // namespace norvane
