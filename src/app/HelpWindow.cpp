/*
 * Shows the help pages in a single dialog: ShowContents reuses the window a guarded pointer still
 * tracks, or makes one, then returns its browser to the contents page and shows and raises it.
 */
#include "HelpWindow.h"

#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace norvane {

namespace {
QPointer<HelpWindow> openWindow;
const QUrl contents(QStringLiteral("qrc:/help/index.html"));
} // namespace

HelpWindow::HelpWindow(QWidget *owner)
    : QDialog(owner)
    , browser_(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Norvane Help"));
    // Deleting on close clears openWindow, so a closed window is rebuilt rather than shown again.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setOpenLinks(true);
    browser_->setSource(contents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

void HelpWindow::ShowContents(QWidget *owner)
{
    if (!openWindow)
        openWindow = new HelpWindow(owner);
    openWindow->browser_->setSource(contents);
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
}

} // namespace norvane
