#include "IconLoader.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace norvane {

namespace {

QImage Render(QSvgRenderer &renderer, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Grey, at a third of the opacity: clearly out of use on light and dark toolbars alike.
QImage Disabled(const QImage &normal)
{
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = qGray(pixel);
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel) / 3);
        }
    }
    return image;
}

} // namespace

QIcon LoadIcon(const QString &name)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    // The toolbar's size at scale 1, 1.5 and 2, and the size of the About box's icon.
    for (const int side : {16, 24, 32, 48, 64}) {
        const QImage normal = Render(renderer, side);
        icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(Disabled(normal)), QIcon::Disabled);
    }
    return icon;
}

} // namespace norvane
