// Takes the screenshots a person checks by eye: the main window with a diagram, the View menu
// open, and the Options dialog. Usage: norvane_screenshots EXAMPLE.erd OUTPUT_DIR
#include "app/MainFrame.h"
#include "app/NorvaneApp.h"
#include "dialogs/OptionsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: norvane_screenshots EXAMPLE.erd OUTPUT_DIR\n", stderr);
        return 64;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    norvane::NorvaneApp norvaneApp;
    norvane::MainFrame frame;
    frame.resize(1000, 700);
    if (!frame.OpenFile(QString::fromLocal8Bit(argv[1])))
        return 2;
    frame.show();
    int status = 0;
    QTimer::singleShot(500, [&] {
        if (!frame.grab().save(out + QStringLiteral("/main-window.png")))
            status = 1;
        // The View menu, opened under its title as the user would see it.
        for (QAction *action : frame.menuBar()->actions()) {
            if (action->isVisible() && action->text() == QStringLiteral("&View")) {
                QMenu *menu = action->menu();
                frame.RefreshCommands();
                menu->popup(
                    frame.mapToGlobal(frame.menuBar()->actionGeometry(action).bottomLeft()));
                QApplication::processEvents();
                QPixmap window = frame.grab();
                QPixmap shot = menu->grab();
                QPixmap combined(window.size());
                combined.fill(Qt::white);
                QPainter painter(&combined);
                painter.drawPixmap(0, 0, window);
                painter.drawPixmap(frame.menuBar()->actionGeometry(action).bottomLeft()
                                       + frame.menuBar()->pos(),
                                   shot);
                painter.end();
                combined.save(out + QStringLiteral("/view-menu.png"));
                menu->hide();
            }
        }
        norvane::OptionsDialog options(&frame);
        options.show();
        QApplication::processEvents();
        options.grab().save(out + QStringLiteral("/options-dialog.png"));
        QApplication::quit();
    });
    app.exec();
    return status;
}
