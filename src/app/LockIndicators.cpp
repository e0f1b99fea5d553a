/*
 * Builds the three lock panes and keeps them current: an application-wide event filter calls
 * Refresh after a lock key is released or the application's state changes, and Refresh queries the
 * windowing system and fills or blanks each pane.
 */
#include "LockIndicators.h"

#include "KeyboardLocks.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace norvane {

namespace {

QLabel *Pane(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    // Wide enough for the text, so the bar does not shift when a lock goes off.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
    return label;
}

// An off lock clears the text rather than hiding the pane, so the pane keeps its minimum width and
// the bar does not move.
void Show(QLabel *pane, const QString &text, bool on)
{
    pane->setText(on ? text : QString());
}

} // namespace

LockIndicators::LockIndicators(QWidget *parent)
    : QWidget(parent)
    , caps_(Pane(QStringLiteral("CAP"), this))
    , num_(Pane(QStringLiteral("NUM"), this))
    , scroll_(Pane(QStringLiteral("SCRL"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caps_);
    layout->addWidget(num_);
    layout->addWidget(scroll_);
    // Filtering the whole application sees key releases wherever the focus is; the destructor
    // removes the filter again.
    qApp->installEventFilter(this);
    Refresh();
}

LockIndicators::~LockIndicators()
{
    qApp->removeEventFilter(this);
}

void LockIndicators::Refresh()
{
    const auto locks = QueryKeyboardLocks();
    // With the state unknown the panes keep the texts set at construction and are only greyed.
    if (!locks) {
        for (QLabel *pane : {caps_, num_, scroll_})
            pane->setEnabled(false);
        const QString tip = QStringLiteral("This windowing system does not tell the state of "
                                           "the keyboard's lock keys");
        setToolTip(tip);
        return;
    }
    Show(caps_, QStringLiteral("CAP"), locks->caps);
    Show(num_, QStringLiteral("NUM"), locks->num);
    Show(scroll_, QStringLiteral("SCRL"), locks->scroll);
}

bool LockIndicators::eventFilter(QObject *, QEvent *event)
{
    // A lock changes with a key or while another program has the focus.
    switch (event->type()) {
    case QEvent::KeyRelease:
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            Refresh();
            break;
        default:
            break;
        }
        break;
    case QEvent::ApplicationStateChange:
        Refresh();
        break;
    default:
        break;
    }
    // Returning false lets every event go on to its receiver; the filter only watches.
    return false;
}

} // namespace norvane
