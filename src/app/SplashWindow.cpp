#include "SplashWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace norvane {

namespace {
bool enabled = true;
SplashWindow *current = nullptr;
} // namespace

void SplashWindow::EnableSplashScreen(bool enable)
{
    enabled = enable;
}

SplashWindow *SplashWindow::Current()
{
    return current;
}

void SplashWindow::ShowSplashScreen(QWidget *parent)
{
    if (!enabled || current)
        return;
    current = new SplashWindow(parent);
    current->show();
    current->repaint();
}

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , picture_(QStringLiteral(":/splash.svg"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(350, 120);
    setCursor(Qt::ArrowCursor);
    const QRect area = (parent ? parent->screen() : QApplication::primaryScreen())->geometry();
    move(area.center() - rect().center());
    QTimer::singleShot(Lifetime, this, &SplashWindow::Hide);
    qApp->installEventFilter(this);
}

SplashWindow::~SplashWindow()
{
    qApp->removeEventFilter(this);
    current = nullptr;
}

void SplashWindow::Hide()
{
    qApp->removeEventFilter(this);
    close();
    if (parentWidget())
        parentWidget()->update();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_.scaled(size()));
}

bool SplashWindow::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // The press only hides the splash.
        Hide();
        return true;
    default:
        return false;
    }
}

} // namespace norvane
