// Dragging one selected entity across the real canvas, offscreen, with synthetic mouse events.
// Each step is one pointer move handled by the view plus the frame it renders; the figures are
// the median and the 99th percentile over the steps, beside a bare QPainter drawing the same
// visible boxes, lines and texts into an image of the canvas's size.
#include "GeneratedDiagram.h"
#include "app/NorvaneApp.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Relationship.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace norvane;

// Fewer with an argument, for profiling.
int Steps = 400;
const QSize CanvasSize(1600, 1200);

struct Figures
{
    double median;
    double p99;
    // The same of the processor time this thread spent, which other programs sharing the
    // machine do not inflate.
    double cpuMedian;
    double cpuP99;
};

std::pair<double, double> Summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    return {at(0.5), at(0.99)};
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Figures Time(int steps, const std::function<void(int)> &step)
{
    std::vector<double> ms;
    std::vector<double> cpu;
    ms.reserve(static_cast<size_t>(steps));
    cpu.reserve(static_cast<size_t>(steps));
    QElapsedTimer timer;
    for (int i = 0; i < steps; ++i) {
        const double cpuStart = ThreadCpuMs();
        timer.start();
        step(i);
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(ThreadCpuMs() - cpuStart);
    }
    const auto [median, p99] = Summarise(std::move(ms));
    const auto [cpuMedian, cpuP99] = Summarise(std::move(cpu));
    return {median, p99, cpuMedian, cpuP99};
}

// Entities on a grid `columns` wide, relationships halfway between their ends.
std::unique_ptr<NorvaneDoc> Diagram(int entities, int relationships, int columns, QSize spacing)
{
    auto doc = bench::GenerateDesign(entities, relationships);
    DiagramEdits edits(*doc);
    int i = 0;
    for (Entity *e : doc->GetEntities()) {
        edits.MoveItem(*e,
                       10 + (i % columns) * spacing.width() - e->X(),
                       10 + (i / columns) * spacing.height() - e->Y());
        ++i;
    }
    for (Relationship *r : doc->GetRelationships()) {
        edits.MoveItem(*r,
                       (r->End1().entity->X() + r->End2().entity->X()) / 2 + 45 - r->X(),
                       (r->End1().entity->Y() + r->End2().entity->Y()) / 2 + 20 - r->Y());
    }
    return doc;
}

void AddFourthAttribute(NorvaneDoc &doc, const VisibleArea &area)
{
    DiagramEdits edits(doc);
    for (Entity *e : doc.GetEntities()) {
        Attribute *attribute = edits.NewAttribute(*e, area);
        edits.SetName(*attribute, "Extra");
    }
}

void SendMouse(QWidget *canvas, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(
        type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

Figures DragOnCanvas(NorvaneView &view, Entity &dragged)
{
    QWidget *canvas = view.viewport();
    view.Doc().SelectAll(false);
    const Point centre = dragged.GetCenter();
    const QPoint start(centre.x, centre.y);
    SendMouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The frame that shows the new selection, as the event loop paints it.
    QApplication::processEvents();
    // Across the canvas and back, 3 units right and 2 down per step.
    const int framesBefore = view.RenderedFrames();
    const Figures figures = Time(Steps, [&](int i) {
        const int k = i < Steps / 2 ? i : Steps - i;
        SendMouse(canvas, QEvent::MouseMove, start + QPoint(3 * k, 2 * k), Qt::LeftButton);
        // The frame the view asked for, painted as the event loop paints it.
        QApplication::processEvents();
    });
    std::printf("  frames %d\n", view.RenderedFrames() - framesBefore);
    SendMouse(canvas, QEvent::MouseButtonRelease, start, Qt::NoButton);
    return figures;
}

// What the canvas shows, drawn straight: boxes with names and attributes, relationship lines
// and names, for the items that meet the visible area.
Figures BareQPainter(const NorvaneDoc &doc, QSize size)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);
    const QRect visible(QPoint(0, 0), size);
    return Time(Steps, [&](int) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPen dotted(Qt::black);
        dotted.setDashPattern({1.0, 1.0});
        painter.setPen(dotted);
        for (const Relationship *r : doc.GetRelationships()) {
            for (const Entity *end : {r->End1().entity, r->End2().entity}) {
                const QLine line(r->X(), r->Y(), end->X(), end->Y());
                if (QRect(line.p1(), line.p2()).normalized().intersects(visible))
                    painter.drawLine(line);
            }
        }
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        for (const Entity *e : doc.GetEntities()) {
            const QRect box(e->X(), e->Y(), 90, 30 + 14 * static_cast<int>(e->Attributes().size()));
            if (!box.intersects(visible))
                continue;
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.drawLine(e->X(), e->Y() + 29, e->X() + 89, e->Y() + 29);
            painter.setFont(bold);
            painter.drawText(QRect(e->X() + 5, e->Y() + 5, 80, 20),
                             Qt::AlignCenter,
                             QString::fromStdString(e->Name()));
            painter.setFont(font);
            int y = e->Y() + 35;
            for (const Attribute *a : e->Attributes()) {
                painter.drawText(QPoint(e->X() + 5, y + 11), QString::fromStdString(a->Name()));
                y += 14;
            }
        }
        for (const Relationship *r : doc.GetRelationships()) {
            if (visible.contains(r->X(), r->Y()))
                painter.drawText(QPoint(r->X() - 30, r->Y() + 5),
                                 QString::fromStdString(r->Name()));
        }
    });
}

void Run(const char *name, std::unique_ptr<NorvaneDoc> doc, bool fourAttributes, int draggedIndex)
{
    DocumentSession session(std::move(doc), QString(), QStringLiteral("Bench"));
    NorvaneView view(session, NorvaneApp::Instance().Canvas());
    // The canvas itself is CanvasSize; the scroll bars come on top.
    view.resize(CanvasSize
                + QSize(view.verticalScrollBar()->sizeHint().width(),
                        view.horizontalScrollBar()->sizeHint().height()));
    view.show();
    if (fourAttributes)
        AddFourthAttribute(session.Doc(), view);
    // Two renderings lay out heights and end attachments before anything is measured.
    view.viewport()->repaint();
    view.viewport()->repaint();
    QApplication::processEvents();
    Entity *dragged = session.Doc().GetEntities()[static_cast<size_t>(draggedIndex)];
    const Figures drag = DragOnCanvas(view, *dragged);
    const Figures bare = BareQPainter(session.Doc(), view.viewport()->size());
    std::printf("%s\n", name);
    for (const auto &[what, f] : {std::pair{"drag step", drag}, std::pair{"bare QPainter", bare}}) {
        std::printf("  %-14s wall: median %7.2f ms  p99 %7.2f ms   thread CPU: median %7.2f ms  "
                    "p99 %7.2f ms\n",
                    what,
                    f.median,
                    f.p99,
                    f.cpuMedian,
                    f.cpuP99);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NorvaneApp norvaneApp;
    if (argc > 1)
        Steps = std::max(2, std::atoi(argv[1]));
    std::printf("%d steps per run, canvas %dx%d\n", Steps, CanvasSize.width(), CanvasSize.height());
    // A second argument, a or b, runs one diagram only.
    const char *only = argc > 2 ? argv[2] : "ab";
    // A full canvas: 20 by 15 boxes with four attributes each.
    if (std::strchr(only, 'a'))
        Run("(a) 300 entities x4 attributes, 400 rel.",
            Diagram(300, 400, 20, QSize(80, 80)),
            true,
            21);
    if (std::strchr(only, 'b'))
        Run("(b) 2000 entities, 2000 relationships",
            Diagram(2000, 2000, 50, QSize(140, 130)),
            false,
            51);
    return 0;
}
