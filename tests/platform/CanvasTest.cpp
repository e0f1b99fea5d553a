// The canvas as a screen shows it. This program runs on a screen scaled by 2 (see main), as a
// high-resolution display is.
#include "DiagramBuilder.h"
#include "ModelFixture.h"
#include "TestLayout.h"
#include "app/NorvaneApp.h"
#include "document/NorvaneDoc.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStandardPaths>
#include <QTest>

namespace norvane::test {
namespace {

QPalette DarkPalette()
{
    QPalette dark;
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button}) {
        dark.setColor(role, QColor(0x20, 0x20, 0x20));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
    return dark;
}

bool IsBlack(QRgb pixel)
{
    return qGray(pixel) < 60;
}

bool IsWhite(QRgb pixel)
{
    return pixel == qRgb(255, 255, 255);
}

class CanvasTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        DiagramBuilder build(doc);
        weak = build.AddEntity("Section", EntityKind::Weak);
        MoveTo(*weak, {40, 30});
    }

    // Shows the view, waits for its settled frame and grabs what the screen shows.
    QImage Shown(NorvaneView &view)
    {
        view.resize(300, 200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > 0; }));
        return view.viewport()->grab().toImage();
    }

    DocumentSession session{std::make_unique<NorvaneDoc>(), QString(), QStringLiteral("Canvas")};
    NorvaneDoc &doc = session.Doc();
    Entity *weak = nullptr;
};

TEST_F(CanvasTest, DarkDesktopThemeStillShowsWhitePaper)
{
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    NorvaneView view(session, NorvaneApp::Instance().Canvas());
    const QImage shot = Shown(view);
    QApplication::setPalette(before);
    EXPECT_EQ(view.viewport()->palette().color(QPalette::Base), QColor(Qt::white));

    const int s = 2; // device pixels per unit
    const int x = weak->X();
    const int y = weak->Y();
    EXPECT_TRUE(IsWhite(shot.pixel(4, 4)));                       // empty canvas
    EXPECT_TRUE(IsWhite(shot.pixel((x + 45) * s, (y + 35) * s))); // inside the box
    EXPECT_TRUE(IsBlack(shot.pixel(x * s, (y + 15) * s)));        // its outline
    EXPECT_TRUE(IsWhite(shot.pixel(shot.width() - 2, shot.height() - 2)));
    // The name is dark text on white.
    int dark = 0;
    for (int px = (x + 5) * s; px < (x + 85) * s; ++px) {
        for (int py = (y + 5) * s; py < (y + 25) * s; ++py)
            dark += IsBlack(shot.pixel(px, py)) ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
}

TEST_F(CanvasTest, HighResolutionScreenGetsASharpCanvas)
{
    NorvaneView view(session, NorvaneApp::Instance().Canvas());
    ASSERT_EQ(view.devicePixelRatioF(), 2.0);
    const QImage shot = Shown(view);
    ASSERT_EQ(shot.devicePixelRatio(), 2.0);
    ASSERT_EQ(shot.width(), view.viewport()->width() * 2);

    // The box's left edge, one unit wide, covers exactly two device pixels, with no grey.
    const int x = weak->X();
    const int row = (weak->Y() + 15) * 2;
    EXPECT_TRUE(IsWhite(shot.pixel(2 * x - 1, row)));
    EXPECT_TRUE(IsBlack(shot.pixel(2 * x, row)));
    EXPECT_TRUE(IsBlack(shot.pixel(2 * x + 1, row)));
    EXPECT_TRUE(IsWhite(shot.pixel(2 * x + 2, row)));

    // The top-left corner stroke runs from (x, y + 6) towards (x + 6, y). Drawn at the
    // screen's resolution it climbs one device pixel per device row, where a canvas drawn at
    // one pixel per unit and enlarged climbs in steps of two.
    auto leftmostDark = [&](int deviceRow) {
        for (int px = 2 * x + 2; px < 2 * (x + 8); ++px) {
            if (IsBlack(shot.pixel(px, deviceRow)))
                return px;
        }
        return -1;
    };
    const int y = weak->Y();
    for (int deviceRow = 2 * y + 4; deviceRow < 2 * y + 10; ++deviceRow) {
        const int here = leftmostDark(deviceRow);
        const int above = leftmostDark(deviceRow - 1);
        ASSERT_NE(here, -1) << deviceRow;
        EXPECT_EQ(above - here, 1) << deviceRow;
    }
}

} // namespace
} // namespace norvane::test

int main(int argc, char **argv)
{
    // A screen with two device pixels per unit, set before the application reads it.
    qputenv("QT_SCALE_FACTOR", "2");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    norvane::NorvaneApp norvaneApp;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
