/*
 * Application-level tests run through NorvaneApp, MainFrame and NorvaneView. They cover how stored
 * settings are read and written back, the view's fixed scroll range, the paired settled rendering,
 * and display toggles. They also cover opening a broken file, naming new windows, which menus the
 * bar shows, the Options dialog, Safe Delete and the splash window. Modal boxes are answered by
 * timers armed before the call that opens them, because that call blocks in the box's own event
 * loop.
 */
#include "AppFixture.h"
#include "SampleDiagram.h"
#include "app/AboutDialog.h"
#include "app/ChildFrame.h"
#include "app/CommandSet.h"
#include "app/MainFrame.h"
#include "app/NorvaneApp.h"
#include "app/SplashWindow.h"
#include "dialogs/OptionsDialog.h"
#include "document/NorvaneDoc.h"
#include "model/Entity.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace norvane::test {
namespace {

using enum CommandId;

class AppTest : public AppFixture
{
protected:
    // Answers the next modal message box with its default button, and remembers its text.
    void DismissNextMessageBox()
    {
        // A zero-delay timer fires once the modal box's loop starts spinning, so the box is
        // already showing. If no modal box is active by then, nothing happens and lastMessage
        // keeps its old text.
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                lastMessage = box->text();
                box->done(QMessageBox::Ok);
            }
        });
    }

    ChildFrame *OpenSample(MainFrame &frame)
    {
        ChildFrame *child = frame.NewDocument();
        // Only the SampleDiagram constructor's work on the child's document is used here; the
        // local goes out of scope at return.
        SampleDiagram d(child->Doc());
        return child;
    }

    QString lastMessage;
};

TEST_F(AppTest, SettingsAreOnExactlyWhenStoredAsOne)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("Options"));
    // Only the integer 1 counts as on. The values 2, 0 and "yes" all read as off, and keys that
    // are absent keep their defaults.
    store.setValue(QStringLiteral("ShowEntities"), 2);
    store.setValue(QStringLiteral("ShowAttributes"), 0);
    store.setValue(QStringLiteral("ShowRelationships"), 1);
    store.setValue(QStringLiteral("SafeDelete"), QStringLiteral("yes"));
    store.endGroup();
    NorvaneApp::ReadSettings(store);
    const Options &o = AppOptions();
    EXPECT_FALSE(o.ShowEntities);   // 2
    EXPECT_FALSE(o.ShowAttributes); // 0
    EXPECT_TRUE(o.ShowRelationships);
    EXPECT_FALSE(o.SafeDelete);
    EXPECT_TRUE(o.ShowLabels); // missing
    EXPECT_TRUE(o.FitPage);

    // Writing stores every option as 0 or 1, including ShowLabels, which was missing when read, so
    // all ten keys exist afterwards.
    NorvaneApp::WriteSettings(store);
    store.sync();
    EXPECT_EQ(store.value(QStringLiteral("Options/ShowEntities")).toInt(), 0);
    EXPECT_EQ(store.value(QStringLiteral("Options/ShowLabels")).toInt(), 1);
    EXPECT_EQ(store.allKeys().size(), 10);
}

TEST_F(AppTest, ScrollOffsetsFollowTheFixedRange)
{
    DocumentSession session(std::make_unique<NorvaneDoc>(), QString(), QStringLiteral("T"));
    NorvaneView view(session, NorvaneApp::Instance().Canvas());
    struct Case
    {
        Qt::Orientation orientation;
        int position;
        int32_t offset;
    };
    // Each position is of the 0 to 100 bar and each offset is the expected ScrollOffset. 29 must
    // give -463 and 58 must give -927, one short of 29% and 58% of 1600, so a change in how the
    // offset is rounded shows up here. 150 clamps to -1600 and -3 clamps to 0.
    const Case cases[] = {
        {Qt::Horizontal, 29, -463},
        {Qt::Horizontal, 58, -927},
        {Qt::Horizontal, 1, -16},
        {Qt::Horizontal, 150, -1600},
        {Qt::Horizontal, -3, 0},
        {Qt::Vertical, 50, -600},
        {Qt::Vertical, 100, -1200},
    };
    for (const Case &c : cases) {
        view.ScrollTo(c.orientation, c.position);
        const int32_t offset
            = c.orientation == Qt::Horizontal ? view.ScrollOffsetX() : view.ScrollOffsetY();
        EXPECT_EQ(offset, c.offset) << c.position;
    }
    view.resize(400, 300);
    view.ScrollTo(Qt::Horizontal, 10);
    view.ScrollTo(Qt::Vertical, 10);
    // The visible rect starts at the negated offset: position 10 is 160 of 1600 across and 120 of
    // 1200 down.
    EXPECT_EQ(view.VisibleDiagramRect().left, 160);
    EXPECT_EQ(view.VisibleDiagramRect().top, 120);
}

TEST_F(AppTest, SettledRepaintPresentsOnlyTheSecondRendering)
{
    DocumentSession session(std::make_unique<NorvaneDoc>(), QString(), QStringLiteral("T"));
    SampleDiagram d(session.Doc());
    NorvaneView view(session, NorvaneApp::Instance().Canvas());
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // One presented frame out of two rendered shows that a new view already renders settled. The
    // first rendering is never put on screen.
    WAIT_EQ(view.PresentedFrames(), 1);
    EXPECT_EQ(view.RenderedFrames(), 2); // a new view starts settled
    AppOptions().ShowAttributes = false;
    view.RequestSettledRepaint();
    WAIT_EQ(view.PresentedFrames(), 2);
    // A settled repaint adds two renderings but only one presentation. Student's height of 30
    // after hiding attributes was measured by the rendering that was not shown.
    EXPECT_EQ(view.RenderedFrames(), 4);
    EXPECT_EQ(d.student->Height(), 30); // measured by the hidden first rendering
}

TEST_F(AppTest, DisplayTogglesHideItemsAndFlipCheckMarks)
{
    MainFrame frame;
    ChildFrame *child = OpenSample(frame);
    QAction *entities = frame.Action(ShowEntities);
    ASSERT_TRUE(entities->isEnabled());
    EXPECT_TRUE(entities->isChecked());
    entities->trigger();
    EXPECT_FALSE(AppOptions().ShowEntities);
    EXPECT_FALSE(entities->isChecked());
    Entity *student = child->Doc().FindEntityByName("Student");
    // A hidden entity no longer answers hit tests, and SelectAll passes it over.
    EXPECT_FALSE(student->HitTest({student->X() + 1, student->Y() + 1}));
    child->View().SelectAll();
    EXPECT_FALSE(student->IsSelected());

    AppOptions().ShowDJs = false; // as the Options dialog would
    AppOptions().FitPage = false;
    // The options were changed directly, so the check marks only follow them after
    // RefreshCommands.
    frame.RefreshCommands();
    EXPECT_FALSE(frame.Action(ShowDJs)->isChecked());
    EXPECT_FALSE(frame.Action(FitPage)->isChecked());
}

TEST_F(AppTest, UnreadableFileOpensNoWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.erd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds a single header line, which the open treats as not a valid document.
    file.write("Norvane Document File 10002\n");
    file.close();
    MainFrame frame;
    // The box must be armed before OpenFile, which blocks while the box shows.
    DismissNextMessageBox();
    EXPECT_EQ(frame.OpenFile(path), nullptr);
    EXPECT_TRUE(frame.Area()->subWindowList().isEmpty());
    EXPECT_TRUE(lastMessage.startsWith(QStringLiteral("The selected file is not a valid Norvane")));
}

TEST_F(AppTest, NewDocumentsAreNamedAndMaximized)
{
    MainFrame frame;
    // Close starts disabled because no document window exists yet.
    EXPECT_EQ(frame.Action(Close)->isEnabled(), false);
    ChildFrame *first = frame.NewDocument();
    ChildFrame *second = frame.NewDocument();
    // New windows are numbered in order of creation, and the newest one shows maximized.
    EXPECT_EQ(first->Title(), QStringLiteral("ERD1"));
    EXPECT_EQ(second->Title(), QStringLiteral("ERD2"));
    EXPECT_TRUE(second->isMaximized());
    EXPECT_TRUE(frame.Action(Close)->isEnabled());
}

TEST_F(AppTest, MenuBarDependsOnWhetherADocumentIsOpen)
{
    const auto titles = &AppFixture::MenuTitles;
    MainFrame frame;
    EXPECT_EQ(
        titles(frame),
        (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Help")}));
    ChildFrame *child = frame.NewDocument();
    EXPECT_EQ(titles(frame),
              (QStringList{QStringLiteral("&File"),
                           QStringLiteral("&Edit"),
                           QStringLiteral("&View"),
                           QStringLiteral("&Insert"),
                           QStringLiteral("&Mode"),
                           QStringLiteral("&Window"),
                           QStringLiteral("&Help")}));
    // The child window closes through the event loop, so the menu bar is waited on rather than
    // checked at once.
    child->close();
    WAIT_EQ(titles(frame).size(), 3);
}

TEST_F(AppTest, OptionsDialogWritesThroughAndDefaultsLeaveFitPage)
{
    AppOptions().ShowLabels = false;
    AppOptions().FitPage = false;
    // ShowLabels is off, so the Diagram Notes box starts unchecked. Clicking a box writes the
    // option at once, without any OK.
    OptionsDialog dialog;
    EXPECT_FALSE(dialog.Box(QStringLiteral("Diagram Notes"))->isChecked());
    dialog.Box(QStringLiteral("Safe Delete"))->click();
    dialog.Box(QStringLiteral("Attributes"))->click();
    EXPECT_FALSE(AppOptions().SafeDelete);
    EXPECT_FALSE(AppOptions().ShowAttributes);
    // RestoreDefaults turns Safe Delete and Attributes back on and updates their boxes. FitPage,
    // set off above, stays off.
    dialog.RestoreDefaults();
    EXPECT_TRUE(AppOptions().SafeDelete);
    EXPECT_TRUE(AppOptions().ShowAttributes);
    EXPECT_TRUE(dialog.Box(QStringLiteral("Attributes"))->isChecked());
    EXPECT_FALSE(AppOptions().FitPage);
}

TEST_F(AppTest, DeleteAsksOnlyWithSafeDelete)
{
    MainFrame frame;
    ChildFrame *child = OpenSample(frame);
    NorvaneDoc &doc = child->Doc();
    const size_t count = doc.Objects().size();
    doc.FindEntityByName("Course")->SetSelected(true);
    doc.SetModifiedFlag(false);
    // With Safe Delete on the default answer is No: nothing changes.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::No);
    });
    child->View().DeleteSelection();
    EXPECT_EQ(doc.Objects().size(), count);
    EXPECT_FALSE(doc.IsModified());
    AppOptions().SafeDelete = false;
    // With Safe Delete off, nothing is asked and Course is removed at once.
    child->View().DeleteSelection();
    EXPECT_EQ(doc.FindEntityByName("Course"), nullptr);
}

TEST_F(AppTest, FirstClickOnlyHidesTheSplash)
{
    MainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    int helpAsked = 0;
    QObject::connect(frame.Action(Help), &QAction::triggered, [&helpAsked] { ++helpAsked; });
    int pressesSeen = 0;
    class PressCounter : public QObject
    {
    public:
        explicit PressCounter(int &count)
            : count_(count)
        {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++count_;
            // Returning false lets every event through, so the filter only counts presses reaching
            // the central widget.
            return false;
        }

    private:
        int &count_;
    } counter(pressesSeen);
    frame.centralWidget()->installEventFilter(&counter);

    // Without the splash the key and the click both arrive.
    QTest::keyClick(&frame, Qt::Key_F1);
    QTest::mouseClick(frame.centralWidget(), Qt::LeftButton);
    // This run without a splash shows that F1 and the click each reach their target once. It sets
    // the baseline for the checks below.
    ASSERT_EQ(helpAsked, 1);
    ASSERT_EQ(pressesSeen, 1);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    SplashWindow::ShowSplashScreen(&frame);
    ASSERT_NE(SplashWindow::Current(), nullptr);
    QTest::keyClick(&frame, Qt::Key_F1);
    // While the splash shows, F1 does not trigger Help, but the splash still goes away.
    EXPECT_EQ(helpAsked, 1);
    WAIT_EQ(SplashWindow::Current(), static_cast<SplashWindow *>(nullptr));
    SplashWindow::ShowSplashScreen(&frame);
    QTest::mouseClick(frame.centralWidget(), Qt::LeftButton);
    // The press count stays at one, so the click that hides the splash never reaches the central
    // widget.
    EXPECT_EQ(pressesSeen, 1);
    WAIT_EQ(SplashWindow::Current(), static_cast<SplashWindow *>(nullptr));
}

TEST_F(AppTest, AboutShowsTheProgramVersion)
{
    AboutDialog dialog;
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    // The version macro is pasted into the literal, so the labels must contain that exact line
    // followed by a line break.
    EXPECT_TRUE(texts.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Norvane Version " NORVANE_TEST_VERSION "\n")))
        << texts.join(QLatin1Char('|')).toStdString();
}

// The texts end inside the picture: the right margin shows only the background.
TEST_F(AppTest, SplashTextsFitThePicture)
{
    MainFrame frame;
    SplashWindow::ShowSplashScreen(&frame);
    ASSERT_NE(SplashWindow::Current(), nullptr);
    const QImage image = SplashWindow::Current()->grab().toImage();
    // The grab is also saved when NORVANE_PICTURE_DIR is set, for looking at it by eye.
    if (const char *dir = std::getenv("NORVANE_PICTURE_DIR"))
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/splash.png"));
    // The background colour is sampled at the right edge, halfway down. Every pixel of the last
    // six columns must match it.
    const QRgb background = image.pixel(image.width() - 1, image.height() / 2);
    int textPixels = 0;
    for (int x = image.width() - 6; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            textPixels += image.pixel(x, y) != background;
    }
    EXPECT_EQ(textPixels, 0);
    // And there is text at all.
    int bright = 0;
    // Along the row at 62 - 10, from x 120 onward, more than ten pixels must be brighter than grey
    // 200.
    for (int x = 120; x < image.width(); ++x)
        bright += qGray(image.pixel(x, 62 - 10)) > 200;
    EXPECT_GT(bright, 10);
}

TEST_F(AppTest, SplashGoesByItself)
{
    MainFrame frame;
    SplashWindow::ShowSplashScreen(&frame);
    ASSERT_NE(SplashWindow::Current(), nullptr);
    // The splash must be gone within its Lifetime plus two seconds of slack, with no input at all.
    EXPECT_TRUE(QTest::qWaitFor([] { return SplashWindow::Current() == nullptr; },
                                SplashWindow::Lifetime + 2000));
}

} // namespace
} // namespace norvane::test
