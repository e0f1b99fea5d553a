#include "NorvaneView.h"

#include "CanvasTools.h"
#include "DocumentSession.h"
#include "document/AreaDrawing.h"
#include "document/DiagramDrawing.h"
#include "document/EditMode.h"
#include "document/NorvaneDoc.h"
#include "model/Options.h"
#include "platform/qt/QtSurface.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

namespace norvane {

NorvaneView::NorvaneView(DocumentSession &session, const CanvasTools &tools, QWidget *parent)
    : QAbstractScrollArea(parent)
    , session_(session)
    , doc_(session.Doc())
    , tools_(tools)
    , selectTool_(doc_)
    , connectTool_(doc_)
    , context_(doc_)
{
    session_.SetLayout([view = QPointer<NorvaneView>(this)] {
        if (view)
            view->SettleLayout();
    });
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
    fullPending_ = true;
    damage_.clear();
    viewport()->update();
}

bool NorvaneView::PaintsChangedPlaces() const
{
    // Scaled, the painter's strokes and fills may settle edge pixels differently under another
    // clip, and a few would differ from a whole frame's; there whole frames are painted.
    return viewport()->devicePixelRatioF() == 1.0;
}

void NorvaneView::RequestChangedRepaint()
{
    if (fullPending_ || repaintTwice_) {
        viewport()->update();
        return;
    }
    if (!PaintsChangedPlaces()) {
        RequestRepaint();
        return;
    }
    // Drags move items and change no sizes: what depends on where items stand is placed
    // again now, so that the ink is where the frame will paint it.
    SettlePlacement();
    const auto changes = ink_.Changes(doc_);
    if (!changes) {
        RequestRepaint();
        return;
    }
    AddDamage(*changes);
}

void NorvaneView::AddDamage(const std::vector<Rect> &areas)
{
    const Rect visible = VisibleDiagramRect();
    QRegion region;
    for (const Rect &area : areas) {
        const Rect r = area.Intersected(visible);
        if (r.IsEmpty())
            continue;
        damage_.push_back(r);
        region += QRect(r.left + scrollOffsetX_, r.top + scrollOffsetY_, r.Width(), r.Height());
    }
    if (!region.isEmpty())
        viewport()->update(region);
}

void NorvaneView::AddBandOutline(std::vector<Rect> &out, const Rect &band)
{
    // Each side one unit wide, and one more for the rounding of a scaled canvas.
    out.push_back(Rect{band.left, band.top, band.right, band.top + 1}.Inflated(1));
    out.push_back(Rect{band.left, band.bottom - 1, band.right, band.bottom}.Inflated(1));
    out.push_back(Rect{band.left, band.top, band.left + 1, band.bottom}.Inflated(1));
    out.push_back(Rect{band.right - 1, band.top, band.right, band.bottom}.Inflated(1));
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

void NorvaneView::Render(QImage &image)
{
    // Drawn at the screen's own resolution; an image enlarged to it would show a blurred canvas.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    if (image.size() != pixels || image.devicePixelRatio() != ratio) {
        image = QImage(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    QtSurface surface(painter);
    surface.SetWindowOrigin({-scrollOffsetX_, -scrollOffsetY_});
    connectTool_.DrawLine(surface, tools_.Tools());
    LayoutDiagram(surface, doc_, tools_.Tools());
    DrawDiagramArea(surface, doc_, tools_.Tools(), VisibleDiagramRect());
    if (selectTool_.RubberBandActive()) {
        surface.SelectStock(StockObject::HollowBrush);
        surface.SelectPen(tools_.Tools().pens[0]);
        surface.Rectangle(selectTool_.RubberBand());
    }
    ink_.Capture(doc_);
}

void NorvaneView::RenderAreas(QImage &image, const std::vector<Rect> &areas) const
{
    // The places as boxes in the cells of a coarse grid: a line's many short pieces become a
    // few rectangles, which the items are tested against and the painter clips to.
    const std::vector<Rect> cells = AreaDrawing::Cells(areas, VisibleDiagramRect(), DamageCell);
    QRegion clip;
    for (const Rect &r : cells)
        clip += QRect(r.left + scrollOffsetX_, r.top + scrollOffsetY_, r.Width(), r.Height());
    // The layout was made when the damage was measured.
    const AreaDrawing drawing(ink_, AreaDrawing::Cells(areas, VisibleDiagramRect(), DamageCell));
    QPainter painter(&image);
    painter.setClipRegion(clip);
    painter.fillRect(clip.boundingRect(), Qt::white);
    QtSurface surface(painter);
    surface.SetWindowOrigin({-scrollOffsetX_, -scrollOffsetY_});
    connectTool_.DrawLine(surface, tools_.Tools());
    drawing.Draw(surface, tools_.Tools());
    if (selectTool_.RubberBandActive()) {
        surface.SelectStock(StockObject::HollowBrush);
        surface.SelectPen(tools_.Tools().pens[0]);
        surface.Rectangle(selectTool_.RubberBand());
    }
}

void NorvaneView::paintEvent(QPaintEvent *)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    if (!fullPending_ && !repaintTwice_ && !damage_.empty()
        && shown_.size() == viewport()->size() * ratio && shown_.devicePixelRatio() == ratio) {
        RenderAreas(shown_, damage_);
        damage_.clear();
        ++renderedFrames_;
        ++presentedFrames_;
        ++changedFrames_;
        QPainter painter(viewport());
        painter.drawImage(0, 0, shown_);
        return;
    }
    fullPending_ = false;
    damage_.clear();
    Render(next_);
    const QSize frameSize = next_.size();
    ++renderedFrames_;
    if (repaintTwice_) {
        // Sizes measured by this rendering make the next one right; this one is not shown.
        repaintTwice_ = false;
        RequestRepaint();
    } else {
        std::swap(shown_, next_);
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

bool NorvaneView::ConfirmDelete()
{
    return !tools_.Settings().SafeDelete
           || QMessageBox::warning(this,
                                   QStringLiteral("Norvane"),
                                   QStringLiteral("Are you sure you want to "
                                                  "delete the selected items?"),
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No)
                  == QMessageBox::Yes;
}

void NorvaneView::DeleteSelection()
{
    if (ConfirmDelete())
        session_.Edit(QStringLiteral("Delete"), [this] { doc_.DeleteSelected(); });
    RequestSettledRepaint();
}

void NorvaneView::Nudge(int32_t dx, int32_t dy)
{
    session_.Edit(QStringLiteral("Nudge"), [&] { selectTool_.Nudge(dx, dy); });
    RequestRepaint();
}

Point NorvaneView::DiagramPoint(QPointF viewportPoint) const
{
    const QPoint p = viewportPoint.toPoint();
    return {p.x() - scrollOffsetX_, p.y() - scrollOffsetY_};
}

void NorvaneView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A release that went elsewhere (a window that took the pointer) still ends its gesture.
    EndGesture();
    if (AppEditMode() == EditMode::Connect) {
        if (connectTool_.Press(DiagramPoint(event->position())))
            RequestRepaint();
        return;
    }
    // Qt keeps delivering the pointer to this view until the button is released, wherever it
    // goes: a drag always ends, and always in this step.
    session_.BeginStep(QStringLiteral("Move"));
    stepOpen_ = true;
    selectTool_.Press(DiagramPoint(event->position()),
                      event->modifiers().testFlag(Qt::ControlModifier));
    RequestRepaint();
}

void NorvaneView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const Point p = DiagramPoint(event->position());
    const bool held = event->buttons().testFlag(Qt::LeftButton);
    if (!held)
        EndGesture();
    if (AppEditMode() == EditMode::Connect) {
        ConnectMove(p);
        return;
    }
    // A connect gesture carried into Select mode waits for its release; it moves nothing.
    if (held && (selectTool_.InGesture() || connectTool_.Connecting())) {
        const bool band = selectTool_.RubberBandActive();
        const Rect oldBand = selectTool_.RubberBand();
        if (!selectTool_.Drag(p))
            return;
        if (band && !fullPending_ && !repaintTwice_ && PaintsChangedPlaces()) {
            std::vector<Rect> outlines;
            AddBandOutline(outlines, oldBand);
            AddBandOutline(outlines, selectTool_.RubberBand());
            AddDamage(outlines);
        } else {
            RequestChangedRepaint();
        }
        return;
    }
    if (selectTool_.Hover(p))
        RequestRepaint();
    // The shapes are listed in the same order in both places.
    viewport()->setCursor(
        tools_.Cursor(static_cast<CanvasTools::CursorShape>(selectTool_.Cursor())));
}

void NorvaneView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool inGesture = selectTool_.InGesture() || connectTool_.Connecting();
    if (event->button() == Qt::RightButton && !inGesture) {
        ShowContextMenu(event);
    } else if (event->button() == Qt::LeftButton) {
        // The mode in force at the release decides: a connect gesture released in Select mode
        // connects nothing.
        if (AppEditMode() == EditMode::Connect)
            ConnectRelease(DiagramPoint(event->position()));
        EndGesture();
    }
}

void NorvaneView::ConnectMove(Point p)
{
    if (connectTool_.Move(p))
        RequestRepaint();
    viewport()->setCursor(tools_.Cursor(connectTool_.OverItem()
                                            ? CanvasTools::CursorShape::ConnectTarget
                                            : CanvasTools::CursorShape::Connect));
}

void NorvaneView::ConnectRelease(Point p)
{
    if (!connectTool_.Connecting())
        return;
    ConnectTool::Outcome outcome = ConnectTool::Outcome::None;
    session_.Edit(QStringLiteral("Connect"), [&] { outcome = connectTool_.Release(p); });
    // A new relationship places its ends from sizes its first rendering measures.
    if (outcome == ConnectTool::Outcome::Connected)
        RequestSettledRepaint();
    else
        RequestRepaint();
}

void NorvaneView::SettlePlacement()
{
    Measure(LayoutPlacement);
}

void NorvaneView::SettleLayout()
{
    Measure(LayoutDiagram);
}

void NorvaneView::Measure(void (*pass)(Surface &, const NorvaneDoc &, const DrawingTools &))
{
    // Measured on the same kind of image the canvas paints on, so that the next rendering finds
    // nothing to change.
    QImage scratch(1, 1, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(viewport()->devicePixelRatioF());
    QPainter painter(&scratch);
    QtSurface surface(painter);
    pass(surface, doc_, tools_.Tools());
}

void NorvaneView::EndGesture()
{
    // A connect gesture that ends here connects nothing; its line goes.
    const bool cancelled = connectTool_.Cancel();
    const bool repaint = selectTool_.Release() || cancelled;
    if (stepOpen_) {
        stepOpen_ = false;
        session_.EndStep();
    }
    if (repaint)
        RequestRepaint();
}

void NorvaneView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const DiagramObject *item = selectTool_.ItemAt(DiagramPoint(event->position())))
        emit editorRequested(item->Id());
    event->accept();
}

void NorvaneView::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys nudge the selection here rather than scroll the canvas.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Down:
            Nudge(0, 1);
            return;
        case Qt::Key_Left:
            Nudge(-1, 0);
            return;
        case Qt::Key_Up:
            Nudge(0, -1);
            return;
        case Qt::Key_Right:
            Nudge(1, 0);
            return;
        default:
            break;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void NorvaneView::SetContextMenus(QMenu *itemMenu, QMenu *endMenu)
{
    itemMenu_ = itemMenu;
    endMenu_ = endMenu;
}

void NorvaneView::ShowContextMenu(QMouseEvent *event)
{
    QMenu *menu = nullptr;
    switch (context_.Pick(DiagramPoint(event->position()))) {
    case ContextTarget::Menu::Item:
        menu = itemMenu_;
        break;
    case ContextTarget::Menu::End:
        menu = endMenu_;
        break;
    case ContextTarget::Menu::None:
        break;
    }
    if (!menu)
        return;
    viewport()->setCursor(tools_.Cursor(CanvasTools::CursorShape::Arrow));
    menu->exec(event->globalPosition().toPoint());
}

void NorvaneView::ContextEdit(const QString &name, bool (ContextTarget::*command)())
{
    session_.Edit(name, [&] { (context_.*command)(); });
    RequestRepaint();
}

void NorvaneView::BringContextToFront()
{
    ContextEdit(QStringLiteral("Bring to Front"), &ContextTarget::BringToFront);
}

void NorvaneView::SendContextToBack()
{
    ContextEdit(QStringLiteral("Send to Back"), &ContextTarget::SendToBack);
}

void NorvaneView::SetContextEndMarks(Cardinality cardinality, Participation participation)
{
    session_.Edit(QStringLiteral("Cardinality and Participation"),
                  [&] { context_.SetEndMarks(cardinality, participation); });
    RequestRepaint();
}

void NorvaneView::ToggleContextAutoPosition()
{
    ContextEdit(QStringLiteral("Auto Position"), &ContextTarget::ToggleAutoPosition);
}

} // namespace norvane
