#include "NorvaneView.h"

#include "CanvasTools.h"
#include "DocumentSession.h"
#include "document/DiagramDrawing.h"
#include "document/NorvaneDoc.h"
#include "model/Options.h"
#include "platform/qt/QtSurface.h"

#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace norvane {

NorvaneView::NorvaneView(DocumentSession &session, const CanvasTools &tools, QWidget *parent)
    : QAbstractScrollArea(parent)
    , session_(session)
    , doc_(session.Doc())
    , tools_(tools)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(5);
    }
    // The canvas is paper: white under every desktop theme, since the items draw black on it.
    QPalette paper = viewport()->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::Window, Qt::white);
        paper.setColor(group, QPalette::Text, Qt::black);
        paper.setColor(group, QPalette::WindowText, Qt::black);
    }
    viewport()->setPalette(paper);
    // The whole canvas is painted every time: nothing to erase first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(tools_.Cursor(CanvasTools::CursorShape::Arrow));
    setFocusPolicy(Qt::StrongFocus);
}

Rect NorvaneView::VisibleDiagramRect() const
{
    const QSize size = viewport()->size();
    return Rect{0, 0, size.width(), size.height()}.Offset(-scrollOffsetX_, -scrollOffsetY_);
}

const ItemDocument &NorvaneView::Document() const
{
    return doc_;
}

void NorvaneView::RequestRepaint()
{
    viewport()->update();
}

void NorvaneView::RequestSettledRepaint()
{
    repaintTwice_ = true;
    RequestRepaint();
}

void NorvaneView::ScrollTo(Qt::Orientation orientation, int position)
{
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(std::clamp(position, 0, 100));
    UpdateScrollOffsets();
    RequestRepaint();
}

void NorvaneView::scrollContentsBy(int, int)
{
    UpdateScrollOffsets();
    RequestRepaint();
}

void NorvaneView::UpdateScrollOffsets()
{
    // Computed in double precision and truncated, as files drawn with this view expect: the
    // horizontal positions 29 and 58 give -463 and -927.
    scrollOffsetX_ = static_cast<int32_t>(horizontalScrollBar()->value() * 0.01 * -ScrollWidth);
    scrollOffsetY_ = static_cast<int32_t>(verticalScrollBar()->value() * 0.01 * -ScrollHeight);
}

QImage NorvaneView::Render() const
{
    // Drawn at the screen's own resolution; an image enlarged to it would show a blurred canvas.
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage image(viewport()->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtSurface surface(painter);
    surface.SetWindowOrigin({-scrollOffsetX_, -scrollOffsetY_});
    DrawDiagram(surface, doc_, tools_.Tools());
    return image;
}

void NorvaneView::paintEvent(QPaintEvent *)
{
    QImage frame = Render();
    const QSize frameSize = frame.size();
    ++renderedFrames_;
    if (repaintTwice_) {
        // Sizes measured by this rendering make the next one right; this one is not shown.
        repaintTwice_ = false;
        RequestRepaint();
    } else {
        shown_ = std::move(frame);
        ++presentedFrames_;
    }
    // Until a settled frame exists the window keeps showing the last one, or a blank canvas.
    QPainter painter(viewport());
    if (shown_.size() != frameSize)
        painter.fillRect(viewport()->rect(), Qt::white);
    painter.drawImage(0, 0, shown_);
}

void NorvaneView::SelectAll()
{
    doc_.SelectAll(true);
    RequestRepaint();
}

void NorvaneView::DeleteSelection()
{
    const bool confirmed = !tools_.Settings().SafeDelete
                           || QMessageBox::warning(this,
                                                   QStringLiteral("Norvane"),
                                                   QStringLiteral("Are you sure you want to "
                                                                  "delete the selected items?"),
                                                   QMessageBox::Yes | QMessageBox::No,
                                                   QMessageBox::No)
                                  == QMessageBox::Yes;
    if (confirmed)
        session_.Edit(QStringLiteral("Delete"), [this] { doc_.DeleteSelected(); });
    RequestSettledRepaint();
}

} // namespace norvane
