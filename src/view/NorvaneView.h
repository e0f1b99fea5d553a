#pragma once

#include "document/ConnectTool.h"
#include "document/ContextTarget.h"
#include "document/InkTracker.h"
#include "document/SelectTool.h"
#include "model/VisibleArea.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

class QMenu;

namespace norvane {

class CanvasTools;
class DocumentSession;
class NorvaneDoc;
class Surface;
struct DrawingTools;

// The canvas of one document. Paints the whole diagram into an off-screen image and shows it in
// one go; scrolls over a fixed range that never depends on the diagram's size. While the
// pointer drags items, only the places whose pixels change are painted again (at one pixel per
// unit).
class NorvaneView : public QAbstractScrollArea, public VisibleArea
{
    Q_OBJECT

public:
    // Changed places are painted again in cells of this many units.
    static constexpr int32_t DamageCell = 128;
    // Both scroll bars run over 0 to 100; the far end shows the diagram from these on.
    static constexpr double ScrollWidth = 1600.0;
    static constexpr double ScrollHeight = 1200.0;

    // Shows the session's diagram, drawn and pointed at with tools.
    NorvaneView(DocumentSession &session, const CanvasTools &tools, QWidget *parent = nullptr);

    NorvaneDoc &Doc() const { return doc_; }
    DocumentSession &Session() const { return session_; }
    const CanvasTools &Tools() const { return tools_; }

    // VisibleArea
    Rect VisibleDiagramRect() const override;
    const ItemDocument &Document() const override;

    void RequestRepaint();
    // Repaints what the items' last change moved: their old and new places. Only for changes
    // that move ink (drags); anything else asks for RequestRepaint.
    void RequestChangedRepaint();
    // Renders once to let items measure themselves, and shows the second rendering.
    void RequestSettledRepaint();

    int32_t ScrollOffsetX() const { return scrollOffsetX_; }
    int32_t ScrollOffsetY() const { return scrollOffsetY_; }
    // Sets a scroll bar's position, clamped to 0..100, and repaints.
    void ScrollTo(Qt::Orientation orientation, int position);

    // How many renderings were made and how many of them reached the screen; of those, how
    // many painted only changed places.
    int RenderedFrames() const { return renderedFrames_; }
    int PresentedFrames() const { return presentedFrames_; }
    int ChangedFrames() const { return changedFrames_; }
    // The picture the canvas shows.
    const QImage &ShownFrame() const { return shown_; }

    // View commands. Delete asks first while Safe Delete is on, and is one undo step.
    void SelectAll();
    void DeleteSelection();
    // The Safe Delete question, asked only while the setting is on; true to go ahead.
    bool ConfirmDelete();
    // Moves the selection by one unit (the arrow keys); one undo step.
    void Nudge(int32_t dx, int32_t dy);

    // The menus a right click opens: one for an item, one for a relationship end. Shared by
    // every view; their commands act on what the last right click chose.
    void SetContextMenus(QMenu *itemMenu, QMenu *endMenu);
    ContextTarget::Menu ContextMenuChosen() const { return context_.Chosen(); }
    // The commands of those menus, each one undo step.
    void BringContextToFront();
    void SendContextToBack();
    void SetContextEndMarks(Cardinality cardinality, Participation participation);
    void ToggleContextAutoPosition();
    bool ContextEndIsAutomatic() const { return context_.EndIsAutomatic(); }

    // The diagram point under a point of the canvas.
    Point DiagramPoint(QPointF viewportPoint) const;

signals:
    // A double click on an item asks for its editor.
    void editorRequested(int32_t itemId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateScrollOffsets();
    // Draws the visible part of the diagram into image, which keeps its pixels between frames
    // and is only made anew when the canvas's size or resolution changed.
    void Render(QImage &image);
    // Paints the areas (diagram units) of image again, and nothing outside them.
    void RenderAreas(QImage &image, const std::vector<Rect> &areas) const;
    // Adds areas to what the next frame paints again and asks for that frame.
    void AddDamage(const std::vector<Rect> &areas);
    // Whether a frame may paint only the changed places of the last one.
    bool PaintsChangedPlaces() const;
    // What the rubber band's outline covers.
    static void AddBandOutline(std::vector<Rect> &out, const Rect &band);
    void ShowContextMenu(QMouseEvent *event);
    // Ends the left-button gesture, if one runs, and closes its undo step.
    void EndGesture();
    // The left-button handlers of Connect mode.
    void ConnectMove(Point p);
    void ConnectRelease(Point p);
    // Lays the diagram out as the next rendering will. The session runs it at both ends of every
    // step, so that the step records what drawing measures and places.
    void SettleLayout();
    // The same for what a move changes only: the placement, not the sizes.
    void SettlePlacement();
    // Runs a layout pass over the diagram on a scratch surface like the canvas's.
    void Measure(void (*pass)(Surface &, const NorvaneDoc &, const DrawingTools &));
    void ContextEdit(const QString &name, bool (ContextTarget::*command)());

    DocumentSession &session_;
    NorvaneDoc &doc_;
    const CanvasTools &tools_;
    int32_t scrollOffsetX_ = 0;
    int32_t scrollOffsetY_ = 0;
    bool repaintTwice_ = true;
    // A frame of the whole canvas is wanted; otherwise only damage_ needs painting.
    bool fullPending_ = true;
    std::vector<Rect> damage_;
    InkTracker ink_;
    QImage shown_;
    // The frame being drawn; swapped with shown_ when it is shown.
    QImage next_;
    int renderedFrames_ = 0;
    int presentedFrames_ = 0;
    int changedFrames_ = 0;
    SelectTool selectTool_;
    ConnectTool connectTool_;
    ContextTarget context_;
    // A left-button gesture runs as one undo step from press to release.
    bool stepOpen_ = false;
    QPointer<QMenu> itemMenu_;
    QPointer<QMenu> endMenu_;
};

} // namespace norvane
