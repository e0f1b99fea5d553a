#include "ModelFixture.h"
#include "SampleDiagram.h"
#include "document/DiagramDrawing.h"
#include "document/NorvaneDoc.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "platform/qt/QtSurface.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace norvane::test {
namespace {

// Renders the way the canvas does, twice, so that sizes measured while drawing are current in
// the picture.
QImage Render(NorvaneDoc &doc, const DrawingTools &tools, QSize size)
{
    QImage image;
    for (int pass = 0; pass < 2; ++pass) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtSurface surface(painter);
        DrawDiagram(surface, doc, tools);
    }
    return image;
}

bool IsDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

using PictureTest = ModelFixture;

TEST_F(PictureTest, FontsMatchTheRequestedCellHeight)
{
    for (const FontSpec &wanted : tools.fonts) {
        const QFont font = QtSurface::FontForCellHeight(wanted);
        const int height = QFontMetrics(font).height();
        EXPECT_LE(height, wanted.cellHeight) << wanted.cellHeight << " " << wanted.weight;
        EXPECT_GE(height, wanted.cellHeight - 2) << wanted.cellHeight << " " << wanted.weight;
    }
}

TEST_F(PictureTest, SampleDiagramDrawsThroughQPainter)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    d.student->SetSelected(true);
    const QImage image = Render(doc, tools, QSize(800, 620));

    const QString dir = qEnvironmentVariable("NORVANE_PICTURE_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    ASSERT_TRUE(image.save(dir + QStringLiteral("/sample-diagram.png")));

    // The Student box: outline on its left edge, white inside, header line at y + 29.
    const int sx = d.student->X();
    const int sy = d.student->Y();
    EXPECT_TRUE(IsDark(image, sx, sy + 10));
    EXPECT_FALSE(IsDark(image, sx + 3, sy + 27));
    EXPECT_TRUE(IsDark(image, sx + 70, sy + 29));
    EXPECT_EQ(d.student->Height(),
              2 * QFontMetrics(QtSurface::FontForCellHeight(tools.fonts[0])).height() + 41);
    // The weak Section box has its top-left corner cut.
    EXPECT_TRUE(IsDark(image, d.section->X() + 3, d.section->Y() + 3));
    // The thick hierarchy bar under Person, 4 units high.
    const int barMid = (d.person->BarLeft() + d.person->BarRight()) / 2 + 7;
    EXPECT_TRUE(IsDark(image, barMid, d.person->BarY() - 1));
    EXPECT_TRUE(IsDark(image, barMid, d.person->BarY() + 1));
    // Selection marks on the Student corners.
    EXPECT_TRUE(IsDark(image, sx + EntityWidth, sy));
    // The justification circle outline.
    EXPECT_TRUE(IsDark(image, d.why1->X() - JustificationRadius, d.why1->Y()));
}

} // namespace
} // namespace norvane::test

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
