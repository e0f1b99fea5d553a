// Takes the screenshots a person checks by eye: the main window with diagrams, the View and
// Window menus open, the toolbar, and the Options dialog.
// Usage: norvane_screenshots [--dark] OUTPUT_DIR DIAGRAM.erd [MORE.erd...]
// --dark shows everything under a dark Fusion palette; QT_SCALE_FACTOR=2 shows a high-DPI
// screen.
#include "app/MainFrame.h"
#include "app/NorvaneApp.h"
#include "dialogs/OptionsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

namespace {

// Enabled text in every role is light grey, and disabled text is a darker grey.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 30), text(220, 220, 220);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
    return p;
}

// The frame with `menuTitle`'s menu open under its title.
bool SaveWithMenu(norvane::MainFrame &frame, const QString &menuTitle, const QString &file)
{
    // Hidden actions are skipped, and the title must match exactly, mnemonic ampersand included.
    for (QAction *action : frame.menuBar()->actions()) {
        if (!action->isVisible() || action->text() != menuTitle)
            continue;
        QMenu *menu = action->menu();
        frame.RefreshCommands();
        const QPoint at = frame.menuBar()->actionGeometry(action).bottomLeft();
        menu->popup(frame.mapToGlobal(at));
        // Lets the popup open and lay out before the grabs.
        QApplication::processEvents();
        const QPixmap window = frame.grab();
        // A popup menu is a separate top-level window and is not part of the frame's grab, so it
        // is grabbed alone and painted over the frame.
        const QPixmap shot = menu->grab();
        QPixmap combined(window.size());
        // Keeping the frame's device pixel ratio makes the logical coordinates below land
        // correctly under QT_SCALE_FACTOR=2.
        combined.setDevicePixelRatio(window.devicePixelRatio());
        combined.fill(Qt::white);
        QPainter painter(&combined);
        painter.drawPixmap(0, 0, window);
        // The menu is placed under its title, offset by the menu bar's position in the frame;
        // whatever extends past the frame's size is cut off.
        painter.drawPixmap(at + frame.menuBar()->pos(), shot);
        painter.end();
        // Closed so that the next menu or the dialog is grabbed without it.
        menu->hide();
        return combined.save(file);
    }
    // No visible menu with this title counts as a failed save.
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("dark"), QStringLiteral("Use a dark Fusion palette.")});
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Folder for the PNGs."));
    parser.addPositionalArgument(QStringLiteral("diagrams"), QStringLiteral("Diagrams to open."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() < 2) {
        std::fputs("usage: norvane_screenshots [--dark] OUTPUT_DIR DIAGRAM.erd [MORE.erd...]\n",
                   stderr);
        // 64 is the conventional exit status for a usage error.
        return 64;
    }
    if (parser.isSet(QStringLiteral("dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    const QString out = args.front();
    QDir().mkpath(out);
    norvane::NorvaneApp norvaneApp;
    norvane::MainFrame frame;
    frame.resize(1000, 700);
    for (const QString &diagram : args.mid(1)) {
        // A diagram that fails to open ends the run with status 2 before any screenshot is taken.
        if (!frame.OpenFile(diagram))
            return 2;
    }
    frame.show();
    int status = 0;
    // A failed save sets status 1, but the remaining shots are still taken.
    auto save = [&status](const QPixmap &pixmap, const QString &file) {
        if (!pixmap.save(file))
            status = 1;
    };
    // The shots are taken half a second after the event loop starts, once the shown frame has had
    // a chance to lay out and paint.
    QTimer::singleShot(500, [&] {
        save(frame.grab(), out + QStringLiteral("/main-window.png"));
        save(frame.findChild<QToolBar *>()->grab(), out + QStringLiteral("/toolbar.png"));
        if (!SaveWithMenu(frame, QStringLiteral("&View"), out + QStringLiteral("/view-menu.png"))
            || !SaveWithMenu(
                frame, QStringLiteral("&Window"), out + QStringLiteral("/window-menu.png")))
            status = 1;
        // The dialog is shown without a modal loop, so it can be grabbed here; it is destroyed
        // when the lambda returns.
        norvane::OptionsDialog options(&frame);
        options.show();
        QApplication::processEvents();
        save(options.grab(), out + QStringLiteral("/options-dialog.png"));
        // Ends app.exec below, and main then returns the collected status.
        QApplication::quit();
    });
    app.exec();
    return status;
}
