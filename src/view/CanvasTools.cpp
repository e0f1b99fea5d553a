#include "CanvasTools.h"

#include "model/Options.h"

#include <QBitmap>
#include <QPainter>

namespace norvane {

namespace {

// The connect cursors: a thin cross of two 28-pixel lines through the centre, the target one
// with a small ring around it.
QCursor ConnectCursor(bool ring)
{
    QBitmap shape(32, 32);
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setPen(QPen(Qt::color1, 1));
    painter.drawLine(16, 2, 16, 29);
    painter.drawLine(2, 16, 29, 16);
    if (ring) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPoint(16, 16), 5, 5);
    }
    painter.end();
    // Black where drawn, transparent elsewhere.
    return QCursor(shape, shape, 16, 16);
}

} // namespace

CanvasTools::CanvasTools()
    : cursors_{QCursor(Qt::ArrowCursor),
               QCursor(Qt::SizeAllCursor),
               QCursor(Qt::SizeVerCursor),
               QCursor(Qt::SizeHorCursor),
               QCursor(Qt::SizeFDiagCursor),
               QCursor(Qt::SizeBDiagCursor),
               ConnectCursor(false),
               ConnectCursor(true)}
{}

const Options &CanvasTools::Settings() const
{
    return AppOptions();
}

} // namespace norvane
