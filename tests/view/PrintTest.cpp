// A diagram printed through QPrinter into a PDF file, the page rendered back with poppler.
#include "DiagramBuilder.h"
#include "ModelFixture.h"
#include "app/NorvaneApp.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Options.h"
#include "view/DiagramPrinter.h"
#include "view/DocumentSession.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace norvane::test {
namespace {

// An A4 page with 5 mm margins: a printable area of 200 by 287 mm.
constexpr double MarginMm = 5.0;
// The page is rendered back at 72 pixels an inch, 595 by 842 pixels.
constexpr double Dpi = 72.0;
constexpr double PixelsPerMm = Dpi / 25.4;
constexpr double PixelsPerUnit = Dpi / 100.0;
constexpr double Margin = MarginMm * PixelsPerMm;

// Where dark pixels lie on a rendered page.
struct Ink
{
    bool any = false;
    QRect box;
};

Ink FindInk(const QImage &page, QRect within = {})
{
    if (within.isNull())
        within = page.rect();
    Ink ink;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                ink.box = ink.any ? ink.box.united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
                ink.any = true;
            }
        }
    }
    return ink;
}

struct Printout
{
    DiagramPrinter::Outcome outcome;
    bool written = false;
    int pages = 0;
    QImage page;
};

class PrintTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) are not installed";
        ASSERT_TRUE(dir.isValid());
    }

    NorvaneDoc &Doc() { return session->Doc(); }

    Entity *EntityAt(const std::string &name, int32_t x, int32_t y)
    {
        Entity *e = DiagramBuilder(Doc()).AddEntity(name);
        DiagramEdits(Doc()).MoveItem(*e, x - e->X(), y - e->Y());
        return e;
    }

    // The page rendered at dpi, or only the part `crop` of it, in pixels.
    Printout Print(double dpi = Dpi, QRect crop = {})
    {
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(++printed));
        Printout out;
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                              QPageLayout::Portrait,
                                              QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                              QPageLayout::Millimeter));
            out.outcome = DiagramPrinter(*session, tools).Print(printer);
        }
        out.written = QFileInfo::exists(path);
        if (!out.written)
            return out;
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished();
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Pages:")))
                out.pages = line.mid(6).trimmed().toInt();
        }
        const QString image = dir.filePath(QStringLiteral("page%1").arg(printed));
        QStringList arguments{QStringLiteral("-r"),
                              QString::number(dpi),
                              QStringLiteral("-gray"),
                              QStringLiteral("-singlefile")};
        if (!crop.isNull()) {
            arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                      << QString::number(crop.y()) << QStringLiteral("-W")
                      << QString::number(crop.width()) << QStringLiteral("-H")
                      << QString::number(crop.height());
        }
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), arguments << path << image);
        render.waitForFinished();
        out.page.load(image + QStringLiteral(".pgm"));
        return out;
    }

    QTemporaryDir dir;
    int printed = 0;
    std::unique_ptr<DocumentSession> session
        = std::make_unique<DocumentSession>(std::make_unique<NorvaneDoc>(), QString(), "Test");
};

TEST_F(PrintTest, FitToPageStretchesEachAxisToThePrintableArea)
{
    // Far wider than high: a portrait page stretches it downwards to fill the page.
    EntityAt("Left", 0, 0);
    EntityAt("Right", 2000, 0);
    const Printout out = Print();
    ASSERT_EQ(out.outcome, DiagramPrinter::Outcome::Printed);
    ASSERT_EQ(out.pages, 1);
    ASSERT_EQ(out.page.size(), QSize(595, 842));

    const Rect extent = DiagramPrinter::PrintExtent(Doc());
    const double width = 200 * PixelsPerMm;
    const double height = 287 * PixelsPerMm;
    const Ink ink = FindInk(out.page);
    ASSERT_TRUE(ink.any);
    // The extent reaches 5 units beyond the items and fills the printable area. The boxes
    // without attributes end in their 40 units high frame.
    const auto across
        = [&](double unit) { return Margin + (unit - extent.left) / extent.Width() * width; };
    const auto down
        = [&](double unit) { return Margin + (unit - extent.top) / extent.Height() * height; };
    EXPECT_EQ(extent.left, -5);
    EXPECT_EQ(extent.top, -5);
    EXPECT_NEAR(ink.box.left(), across(0), 2.0);
    EXPECT_NEAR(ink.box.right(), across(2090), 2.0);
    EXPECT_NEAR(ink.box.top(), down(0), 3.0);
    EXPECT_NEAR(ink.box.bottom(), down(40), 3.0);
    EXPECT_GT(ink.box.height(), height * 0.6);
}

TEST_F(PrintTest, LinesOfAPageFittedToALargeDiagramStayVisible)
{
    // 6,100 units across 200 mm: a unit is 0.03 mm wide, and the boxes' sides would be a few
    // printer dots. They are drawn at least 0.1 mm wide: two pixels or more at 600 an inch.
    EntityAt("Left", 0, 0);
    EntityAt("Right", 6000, 0);
    EntityAt("Low", 0, 4000);
    const Printout out = Print(600, QRect(0, 0, 600, 600));
    ASSERT_EQ(out.outcome, DiagramPrinter::Outcome::Printed);
    ASSERT_FALSE(out.page.isNull());
    const Ink ink = FindInk(out.page);
    ASSERT_TRUE(ink.any);
    // Down the first box's top line, and across its left side a little below it, short of
    // the name.
    const auto darkRun = [&](QPoint from, QPoint step) {
        int dark = 0;
        for (QPoint p = from; dark < 20 && qGray(out.page.pixel(p)) < 128; p += step)
            ++dark;
        return dark;
    };
    const int top = darkRun(ink.box.topLeft() + QPoint(10, 0), {0, 1});
    const int side = darkRun(ink.box.topLeft() + QPoint(0, 10), {1, 0});
    EXPECT_GE(top, 2);
    EXPECT_GE(side, 2);
    EXPECT_LE(top, 4);
    EXPECT_LE(side, 4);
    // Where the two meet, the corner is closed: seen at 2,400 an inch, where a corner left
    // open would lack a few pixels.
    const Printout corner = Print(2400, QRect(400, 400, 200, 200));
    ASSERT_FALSE(corner.page.isNull());
    const Ink cornerInk = FindInk(corner.page);
    ASSERT_TRUE(cornerInk.any);
    EXPECT_LT(qGray(corner.page.pixel(cornerInk.box.topLeft())), 128);
}

TEST_F(PrintTest, FixedScaleIsAHundredUnitsAnInchAndCutsAtThePageEdge)
{
    AppOptions().FitPage = false;
    EntityAt("Near", 0, 0);
    // 200 mm hold 787 units from the extent's left edge at -5: this box, 705 to 795 units
    // from there, loses its last 8 units.
    EntityAt("Edge", 700, 0);
    EntityAt("Beyond", 900, 300);
    const Printout out = Print();
    ASSERT_EQ(out.outcome, DiagramPrinter::Outcome::Printed);
    ASSERT_EQ(out.pages, 1);

    const Ink all = FindInk(out.page);
    ASSERT_TRUE(all.any);
    EXPECT_NEAR(all.box.left(), Margin + 5 * PixelsPerUnit, 1.5);
    EXPECT_NEAR(all.box.top(), Margin + 5 * PixelsPerUnit, 1.5);
    EXPECT_NEAR(all.box.right(), Margin + 787 * PixelsPerUnit, 1.5);
    // Between the two boxes: blank; the second starts 705 units in.
    const int gapFrom = static_cast<int>(Margin + 100 * PixelsPerUnit);
    const Ink second = FindInk(out.page, QRect(gapFrom, 0, 595 - gapFrom, 842));
    ASSERT_TRUE(second.any);
    EXPECT_NEAR(second.box.left(), Margin + 705 * PixelsPerUnit, 1.5);
    // Nothing of the box further down and right.
    EXPECT_LT(all.box.bottom(), Margin + 300 * PixelsPerUnit);
}

TEST_F(PrintTest, EmptyDiagramPrintsABlankPageOnlyWhenFitted)
{
    AppOptions().FitPage = false;
    const Printout fixed = Print();
    EXPECT_EQ(fixed.outcome, DiagramPrinter::Outcome::NothingToPrint);
    EXPECT_FALSE(fixed.written);

    AppOptions().FitPage = true;
    const Printout fitted = Print();
    EXPECT_EQ(fitted.outcome, DiagramPrinter::Outcome::Printed);
    EXPECT_EQ(fitted.pages, 1);
    ASSERT_FALSE(fitted.page.isNull());
    EXPECT_FALSE(FindInk(fitted.page).any);
}

TEST_F(PrintTest, SelectionIsHiddenOnPaperAndBackAfterwards)
{
    Entity *a = EntityAt("Alpha", 0, 0);
    Entity *b = EntityAt("Beta", 300, 200);
    const Printout plain = Print();
    a->SetSelected(true);
    const Printout selected = Print();
    ASSERT_FALSE(plain.page.isNull());
    EXPECT_EQ(plain.page, selected.page);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(AppOptions().PrintingFlag);
}

TEST_F(PrintTest, ClosedDocumentIsNotPrinted)
{
    EntityAt("Alpha", 0, 0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("closed.pdf"));
    printer.setOutputFileName(path);
    DiagramPrinter job(*session, tools);
    session.reset();
    EXPECT_EQ(job.Print(printer), DiagramPrinter::Outcome::DocumentClosed);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace norvane::test
