// One full repaint of a large diagram into an off-screen image, beside a bare QPainter drawing
// the same rectangles, lines and texts into an image of the same size.
#include "GeneratedDiagram.h"
#include "app/NorvaneApp.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Relationship.h"
#include "platform/qt/QtSurface.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace norvane;

// Laid out below on a grid 50 boxes wide at 140 by 130 units, the 2000 entities take 40 rows and
// reach about 6860 by 5070, far beyond the 1600 by 1200 image, so most items fall outside it.
constexpr int Entities = 2000;
constexpr int Relationships = 2000;

std::unique_ptr<NorvaneDoc> Diagram()
{
    auto doc = bench::GenerateDesign(Entities, Relationships);
    // Spread the boxes over the canvas as a user would.
    DiagramEdits edits(*doc);
    int i = 0;
    for (Entity *e : doc->GetEntities()) {
        // MoveItem takes a displacement, so subtracting the current position puts entity i at
        // column i % 50, row i / 50; entity 51, for instance, lands at (140, 130).
        edits.MoveItem(*e, (i % 50) * 140 - e->X(), (i / 50) * 130 - e->Y());
        ++i;
    }
    // Each relationship goes to the midpoint of its two entities, shifted 45 right and 20 down:
    // ends at (0, 0) and (140, 0) give (115, 20). Both ends are dereferenced, so each generated
    // relationship must have an entity at each end.
    for (Relationship *r : doc->GetRelationships()) {
        edits.MoveItem(*r,
                       (r->End1().entity->X() + r->End2().entity->X()) / 2 + 45 - r->X(),
                       (r->End1().entity->Y() + r->End2().entity->Y()) / 2 + 20 - r->Y());
    }
    return doc;
}

void FullRepaint(benchmark::State &state)
{
    const auto doc = Diagram();
    // Built once outside the loop, so its construction is not part of the timed repaint.
    const DrawingTools tools;
    const QSize size(1600, 1200);
    for (auto _ : state) {
        // A new white image on each pass, so every repaint starts from a blank canvas of the same
        // size.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtSurface surface(painter);
        DrawDiagram(surface, *doc, tools);
        // Ends painting so that all drawing has reached the image before its bits are handed to
        // DoNotOptimize.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The same boxes, lines and texts, drawn straight with QPainter.
void BareQPainter(benchmark::State &state)
{
    const auto doc = Diagram();
    const QSize size(1600, 1200);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);
    for (auto _ : state) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Opaque mode fills the gaps of the dotted pen and the area behind text with the
        // background brush.
        painter.setBackgroundMode(Qt::OpaqueMode);
        QPen dotted(Qt::black);
        dotted.setDashPattern({1.0, 1.0});
        // No visibility test here: every line is given to QPainter, which clips it to the image.
        for (const Relationship *r : doc->GetRelationships()) {
            painter.setPen(dotted);
            painter.drawLine(r->X(), r->Y(), r->End1().entity->X(), r->End1().entity->Y());
            painter.drawLine(r->X(), r->Y(), r->End2().entity->X(), r->End2().entity->Y());
        }
        painter.setPen(Qt::black);
        for (const Entity *e : doc->GetEntities()) {
            painter.setBrush(Qt::white);
            // With a one-pixel pen, drawRect(x, y, 89, 29) covers 90 by 30 pixels; the attribute
            // box starts on the name box's bottom edge and has a fixed height whatever the number
            // of attributes.
            painter.drawRect(e->X(), e->Y(), 89, 29);
            painter.drawRect(e->X(), e->Y() + 29, 89, 40);
            painter.setFont(bold);
            painter.drawText(QRect(e->X() + 5, e->Y() + 5, 80, 20),
                             Qt::AlignCenter,
                             QString::fromStdString(e->Name()));
            painter.setFont(font);
            // The first attribute's baseline lies 46 below the box top (35 plus 11), and each
            // further one 14 lower.
            int y = e->Y() + 35;
            for (const Attribute *a : e->Attributes()) {
                painter.drawText(QPoint(e->X() + 5, y + 11), QString::fromStdString(a->Name()));
                y += 14;
            }
        }
        // Names are drawn after all lines and boxes, so they lie on top; each starts 30 left of
        // the relationship's point.
        for (const Relationship *r : doc->GetRelationships())
            painter.drawText(QPoint(r->X() - 30, r->Y() + 5), QString::fromStdString(r->Name()));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BareQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object is built, which is when Qt reads the platform name; the
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication is needed before fonts can be used to draw text into the image.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
