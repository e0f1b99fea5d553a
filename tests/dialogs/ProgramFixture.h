/*
 * Sets up a test fixture that shows the main window, opens one new document and gives tests its
 * view and document, plus a helper that clicks a named child widget. SetUp must run before View,
 * Doc, ViewPoint or Shortcut, since child stays null until NewDocument returns. A repeating
 * three-second timer fails the test and rejects any modal dialog still open, so a stray question
 * cannot stall the run.
 */
#pragma once

#include "EditorFixture.h"
#include "Screenshot.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"

namespace norvane::test {

inline void Click(const QWidget &dialog, const char *name)
{
    QTest::mouseClick(&Find<QWidget>(dialog, name), Qt::LeftButton);
}

// The main window with one new, empty document, as a user starts.
class EditorsInProgram : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        child = frame.NewDocument();
        ASSERT_NE(child, nullptr);
        QTest::qWait(20);
        // A dialog the test did not expect would wait for a user forever.
        auto *watchdog = new QTimer(&watches);
        QObject::connect(watchdog, &QTimer::timeout, watchdog, [] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected " << d->metaObject()->className();
                d->reject();
            }
        });
        watchdog->start(3000);
    }
    void TearDown() override
    {
        child->Session().Saved(QString());
        child->CloseAsked();
        EditorFixture::TearDown();
    }

    NorvaneView &View() { return child->View(); }
    NorvaneDoc &Doc() { return child->Doc(); }
    QPoint ViewPoint(Point p)
    {
        // Subtracts the scroll offsets to turn a diagram point into view coordinates: point (100,
        // 50) with offsets (30, 10) gives (70, 40).
        return {p.x - View().ScrollOffsetX(), p.y - View().ScrollOffsetY()};
    }
    void Shortcut(Qt::Key key) { QTest::keyClick(&View(), key, Qt::ShiftModifier); }

    MainFrame frame;
    ChildFrame *child = nullptr;
};

} // namespace norvane::test
