/*
 * The start-up picture. Two file-level statics hold whether a splash may be shown and the one now
 * showing. ShowSplashScreen makes at most one window, centres it, starts the timer that hides it
 * and installs an application-wide event filter that hides it on the first key or mouse press.
 * Hide removes the filter and closes the window; with WA_DeleteOnClose the close also deletes it.
 * The destructor then clears current, so a later ShowSplashScreen can make a new one.
 */
#include "SplashWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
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
    // Does nothing while disabled or while one is already showing.
    if (!enabled || current)
        return;
    current = new SplashWindow(parent);
    current->show();
    // The window is painted at once, before the event loop runs, so it is visible while the main
    // window is still being built.
    current->repaint();
}

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , picture_(QStringLiteral(":/splash.svg"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(350, 120);
    setCursor(Qt::ArrowCursor);
    // The splash is centred on the parent's screen, or on the primary screen when there is no
    // parent.
    const QRect area = (parent ? parent->screen() : QApplication::primaryScreen())->geometry();
    move(area.center() - rect().center());
    // The timer is tied to this object, so it cannot fire after the window has been deleted.
    QTimer::singleShot(Lifetime, this, &SplashWindow::Hide);
    qApp->installEventFilter(this);
}

SplashWindow::~SplashWindow()
{
    // Needed as well as in Hide, because the window can be deleted without Hide, for example with
    // its parent.
    qApp->removeEventFilter(this);
    current = nullptr;
}

void SplashWindow::Hide()
{
    // Removed before closing, so no event reaching the closing window is swallowed.
    qApp->removeEventFilter(this);
    close();
    // The parent is asked to redraw the area the splash covered.
    if (parentWidget())
        parentWidget()->update();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    picture_.render(&painter, QRectF(rect()));
    // The texts are drawn here rather than in the picture so that they use fonts that exist
    // and always fit: each shrinks until it does.
    const QRect textArea(120, 0, width() - 128, height());
    auto fitted = [&painter, &textArea](const QString &text, int pixelSize, bool bold) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(bold);
        font.setPixelSize(pixelSize);
        // The font shrinks one pixel at a time until the text fits the width, but never below 6
        // pixels, so very long text may still overflow.
        while (pixelSize > 6 && QFontMetrics(font).horizontalAdvance(text) > textArea.width())
            font.setPixelSize(--pixelSize);
        painter.setFont(font);
    };
    const QString title = QStringLiteral("Norvane");
    const QString subtitle = QStringLiteral("Version " NORVANE_VERSION " - ER diagram editor");
    painter.setPen(Qt::white);
    fitted(title, 40, true);
    painter.drawText(textArea.left(), 62, title);
    painter.setPen(QColor(0xdc, 0xe6, 0xf5));
    fitted(subtitle, 15, false);
    painter.drawText(textArea.left() + 2, 90, subtitle);
}

bool SplashWindow::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // The press only hides the splash.
        Hide();
        // Returning true keeps the press from reaching the widget it was meant for.
        return true;
    default:
        return false;
    }
}

} // namespace norvane
