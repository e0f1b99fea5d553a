#pragma once

#include "ModelFixture.h"
#include "app/CommandId.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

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
