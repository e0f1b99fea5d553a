#pragma once

#include "ModelFixture.h"
#include "app/CommandId.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

// QtTest's QTRY_ macros report a failed wait to QtTest's own log, which GoogleTest never reads:
// the test would pass. These wait up to five seconds for the condition and then assert it.
#define WAIT_TRUE(expr)                                                                            \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, 5000)) << #expr
#define WAIT_EQ(actual, expected)                                                                  \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, 5000));          \
        ASSERT_EQ(actual, expected);                                                               \
    } while (false)

class QMenu;

namespace norvane {
class MainFrame;
}

namespace norvane::test {

class AppFixture : public ModelFixture
{
protected:
    // Runs act on the next modal widget of type T once it shows (a message box asked from
    // inside a modal loop, a file dialog), however deep the loops are nested.
    template<typename T>
    void OnModal(std::function<void(T *)> act)
    {
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
            auto *widget = qobject_cast<T *>(QApplication::activeModalWidget());
            // A box already answered may still be the modal widget for a moment.
            if (widget && widget->isVisible() && !widget->property("answered").toBool()) {
                widget->setProperty("answered", true);
                timer->deleteLater();
                timer->stop();
                act(widget);
            }
        });
        timer->start();
    }

    // Opens a menu of the frame's menu bar with the mouse and clicks one of its commands,
    // the way a user reaches it.
    static void ClickMenu(MainFrame &frame, const QString &menuTitle, CommandId command);
    // The titles of the menus the bar shows.
    static QStringList MenuTitles(const MainFrame &frame);
};

} // namespace norvane::test
