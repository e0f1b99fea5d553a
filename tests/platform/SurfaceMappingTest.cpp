// Printing scales the diagram onto the page with a window and a viewport extent; the screen
// moves it by a window origin. Both must hold together, and with a mapping the caller set on
// the painter itself.
#include "platform/qt/QtSurface.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace norvane::test {
namespace {

// The smallest rectangle holding every dark pixel of a white image that was drawn on.
Rect DarkBounds(const QImage &image)
{
    Rect r{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                r.Include({x, y, x + 1, y + 1});
        }
    }
    return r;
}

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Box(Surface &s, const Rect &box)
{
    s.SelectStock(StockObject::BlackPen);
    s.SelectStock(StockObject::WhiteBrush);
    s.Rectangle(box);
}

TEST(SurfaceMapping, WindowOriginKeepsAWindowAndViewportSetOnThePainter)
{
    QImage image = White(200, 200);
    QPainter painter(&image);
    painter.setWindow(0, 0, 100, 100);
    painter.setViewport(0, 0, 200, 200);
    QtSurface surface(painter);
    surface.SetWindowOrigin({10, 10});
    Box(surface, {10, 10, 20, 20});
    painter.end();
    EXPECT_EQ(DarkBounds(image), (Rect{0, 0, 20, 20}));
}

TEST(SurfaceMapping, ExtentsScaleEachWayAndKeepTheOrigin)
{
    const struct
    {
        std::string name;
        Point origin;
        MappingExtent window;
        MappingExtent viewport;
        Rect box;
        Rect expected; // in pixels
    } cases[] = {
        {"unscaled", {0, 0}, {1, 1}, {1, 1}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"twice", {0, 0}, {100, 100}, {200, 200}, {10, 10, 20, 20}, {20, 20, 40, 40}},
        {"stretched down", {0, 0}, {100, 50}, {100, 100}, {10, 10, 20, 20}, {10, 20, 20, 40}},
        {"origin moved first", {50, 40}, {100, 100}, {200, 200}, {50, 40, 60, 50}, {0, 0, 20, 20}},
        {"halved", {0, 0}, {200, 200}, {100, 100}, {20, 20, 60, 60}, {10, 10, 30, 30}},
    };
    for (const auto &c : cases) {
        QImage image = White(160, 160);
        QPainter painter(&image);
        QtSurface surface(painter);
        surface.SetWindowOrigin(c.origin);
        EXPECT_TRUE(surface.SetWindowExtent(c.window)) << c.name;
        EXPECT_TRUE(surface.SetViewportExtent(c.viewport)) << c.name;
        Box(surface, c.box);
        painter.end();
        const Rect got = DarkBounds(image);
        EXPECT_EQ(got, c.expected) << c.name << ": " << got.left << "," << got.top << ","
                                   << got.right << "," << got.bottom;
    }
}

// The fitted page: the diagram's extent, whatever its shape, fills the printable area.
TEST(SurfaceMapping, AWideDiagramFitsATallPage)
{
    QImage page = White(300, 400);
    QPainter painter(&page);
    QtSurface surface(painter);
    const Rect extent{-40, 100, 160, 200}; // twice as wide as high
    surface.SetWindowExtent({extent.Width(), extent.Height()});
    surface.SetWindowOrigin({extent.left, extent.top});
    const DeviceCaps caps = surface.DeviceCapabilities();
    surface.SetViewportExtent({caps.widthPixels, caps.heightPixels});
    Box(surface, extent);
    // A line across the middle, one unit high: four pixels on a page stretched by 4 down.
    surface.MoveTo({extent.left, 150});
    surface.LineTo({extent.right, 150});
    painter.end();
    EXPECT_EQ(DarkBounds(page), (Rect{0, 0, 300, 400}));
    for (int y = 199; y <= 204; ++y)
        EXPECT_EQ(qGray(page.pixel(150, y)) < 128, y >= 200 && y < 204) << y;
}

TEST(SurfaceMapping, AZeroExtentIsRefusedAndChangesNothing)
{
    QImage image = White(100, 100);
    QPainter painter(&image);
    QtSurface surface(painter);
    EXPECT_TRUE(surface.SetViewportExtent({2, 2}));
    EXPECT_FALSE(surface.SetWindowExtent({0, 5}));
    EXPECT_FALSE(surface.SetViewportExtent({5, 0}));
    Box(surface, {10, 10, 20, 20}); // still twice the size, not broken
    painter.end();
    EXPECT_EQ(DarkBounds(image), (Rect{20, 20, 40, 40}));
}

TEST(SurfaceMapping, DeviceCapabilitiesGiveMillimetresAndPixels)
{
    QImage image = White(600, 400);
    image.setDotsPerMeterX(11811); // 300 dots per inch
    image.setDotsPerMeterY(11811);
    {
        QPainter painter(&image);
        const DeviceCaps caps = QtSurface(painter).DeviceCapabilities();
        EXPECT_EQ(caps, (DeviceCaps{51, 34, 600, 400}));
    }
    // On a high-resolution image a pixel of the surface is two of the image's.
    image.setDevicePixelRatio(2.0);
    {
        QPainter painter(&image);
        const DeviceCaps caps = QtSurface(painter).DeviceCapabilities();
        EXPECT_EQ(caps.widthPixels, 300);
        EXPECT_EQ(caps.heightPixels, 200);
    }

    // A printed page: A4 without margins at 600 dots per inch.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter(&writer);
    const DeviceCaps caps = QtSurface(painter).DeviceCapabilities();
    painter.end();
    EXPECT_EQ(caps.widthMm, 210);
    EXPECT_EQ(caps.heightMm, 297);
    // Within half a millimetre: the page is measured in whole points.
    const double halfMm = 600 / 25.4 / 2;
    EXPECT_NEAR(caps.widthPixels, 210 / 25.4 * 600, halfMm);
    EXPECT_NEAR(caps.heightPixels, 297 / 25.4 * 600, halfMm);
}

} // namespace
} // namespace norvane::test
