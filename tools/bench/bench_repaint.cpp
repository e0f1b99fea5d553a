// One full repaint of a large diagram into an off-screen image, beside a bare QPainter drawing
// the same rectangles, lines and texts into an image of the same size.
#include "GeneratedDiagram.h"
#include "app/NorvaneApp.h"
#include "document/DiagramDrawing.h"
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

constexpr int Entities = 2000;
constexpr int Relationships = 2000;

std::unique_ptr<NorvaneDoc> Diagram()
{
    auto doc = bench::GenerateDesign(Entities, Relationships);
    // Spread the boxes over the canvas as a user would.
    int i = 0;
    for (Entity *e : doc->GetEntities()) {
        e->x = (i % 50) * 140;
        e->y = (i / 50) * 130;
        ++i;
    }
    for (Relationship *r : doc->GetRelationships()) {
        r->x = (r->End1().entity->x + r->End2().entity->x) / 2 + 45;
        r->y = (r->End1().entity->y + r->End2().entity->y) / 2 + 20;
    }
    return doc;
}

void FullRepaint(benchmark::State &state)
{
    const auto doc = Diagram();
    const DrawingTools tools;
    const QSize size(1600, 1200);
    for (auto _ : state) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtSurface surface(painter);
        DrawDiagram(surface, *doc, tools);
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
        painter.setBackgroundMode(Qt::OpaqueMode);
        QPen dotted(Qt::black);
        dotted.setDashPattern({1.0, 1.0});
        for (const Relationship *r : doc->GetRelationships()) {
            painter.setPen(dotted);
            painter.drawLine(r->x, r->y, r->End1().entity->x, r->End1().entity->y);
            painter.drawLine(r->x, r->y, r->End2().entity->x, r->End2().entity->y);
        }
        painter.setPen(Qt::black);
        for (const Entity *e : doc->GetEntities()) {
            painter.setBrush(Qt::white);
            painter.drawRect(e->x, e->y, 89, 29);
            painter.drawRect(e->x, e->y + 29, 89, 40);
            painter.setFont(bold);
            painter.drawText(QRect(e->x + 5, e->y + 5, 80, 20),
                             Qt::AlignCenter,
                             QString::fromStdString(e->name));
            painter.setFont(font);
            int y = e->y + 35;
            for (const Attribute *a : e->Attributes()) {
                painter.drawText(QPoint(e->x + 5, y + 11), QString::fromStdString(a->name));
                y += 14;
            }
        }
        for (const Relationship *r : doc->GetRelationships())
            painter.drawText(QPoint(r->x - 30, r->y + 5), QString::fromStdString(r->name));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BareQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
