#include "QtSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <memory>
#include <vector>

namespace norvane {

namespace {

QColor ToColor(uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFF),
                  static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// Line breaks are shown as breaks; a carriage return would otherwise draw as a glyph.
QString ToDisplayText(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Drawn rectangles and ellipses keep their right and bottom edges just inside the box.
QRect OutlineRect(const Rect &box)
{
    return QRect(box.left, box.top, box.Width() - 1, box.Height() - 1);
}

int QtFlags(unsigned format)
{
    int flags = 0;
    flags |= (format & TextFormat::Center) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (format & TextFormat::VCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    if (format & TextFormat::WordBreak)
        flags |= Qt::TextWordWrap;
    if (format & TextFormat::SingleLine)
        flags |= Qt::TextSingleLine;
    if (format & TextFormat::ExpandTabs)
        flags |= Qt::TextExpandTabs;
    if (format & TextFormat::NoClip)
        flags |= Qt::TextDontClip;
    return flags;
}

} // namespace

QtSurface::QtSurface(QPainter &painter)
    : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(Qt::white);
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::white);
}

const QtSurface::FontEntry &QtSurface::Font(const FontSpec &wanted)
{
    // A handful of fonts serve the whole program; a short list is the fastest lookup.
    static std::vector<std::unique_ptr<FontEntry>> cache;
    for (const auto &entry : cache) {
        if (entry->wanted == wanted)
            return *entry;
    }
    QFont font(QString::fromStdString(wanted.family));
    font.setWeight(wanted.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setUnderline(wanted.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    int pixelSize = std::max(1, wanted.cellHeight);
    for (; pixelSize > 1; --pixelSize) {
        font.setPixelSize(pixelSize);
        if (QFontMetrics(font).height() <= wanted.cellHeight)
            break;
    }
    font.setPixelSize(pixelSize);
    cache.push_back(std::make_unique<FontEntry>(FontEntry{wanted, font, QFontMetrics(font)}));
    return *cache.back();
}

QFont QtSurface::FontForCellHeight(const FontSpec &wanted)
{
    return Font(wanted).font;
}

void QtSurface::SelectStock(StockObject object)
{
    switch (object) {
    case StockObject::BlackPen:
        painter_.setPen(QPen(Qt::black, 1));
        break;
    case StockObject::WhitePen:
        painter_.setPen(QPen(Qt::white, 1));
        break;
    case StockObject::WhiteBrush:
        painter_.setBrush(Qt::white);
        break;
    case StockObject::BlackBrush:
        painter_.setBrush(Qt::black);
        break;
    case StockObject::HollowBrush:
        painter_.setBrush(Qt::NoBrush);
        break;
    }
}

void QtSurface::SelectPen(const PenSpec &wanted)
{
    QPen pen(ToColor(wanted.rgb), wanted.width);
    if (wanted.width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
    }
    if (wanted.style == PenStyle::Dot)
        pen.setDashPattern({1.0, 1.0});
    painter_.setPen(pen);
}

void QtSurface::SelectFont(const FontSpec &wanted)
{
    const FontEntry &entry = Font(wanted);
    if (&entry == font_)
        return;
    font_ = &entry;
    painter_.setFont(entry.font);
}

const QFontMetrics &QtSurface::Metrics()
{
    if (!font_)
        SelectFont(FontSpec{"Arial", 14, 400, false});
    return font_->metrics;
}

void QtSurface::Rectangle(const Rect &box)
{
    painter_.drawRect(OutlineRect(box));
}

void QtSurface::Ellipse(const Rect &box)
{
    painter_.drawEllipse(OutlineRect(box));
}

void QtSurface::Polygon(const std::vector<Point> &points)
{
    QPolygon polygon;
    for (const Point &p : points)
        polygon << QPoint(p.x, p.y);
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QtSurface::MoveTo(Point p)
{
    current_ = p;
}

void QtSurface::LineTo(Point p)
{
    painter_.drawLine(QPoint(current_.x, current_.y), QPoint(p.x, p.y));
    current_ = p;
}

int QtSurface::DrawText(std::string_view text, Rect &rect, unsigned format)
{
    const QString s = ToDisplayText(text);
    const QFontMetrics &metrics = Metrics();
    const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
    const int flags = QtFlags(format);
    if (format & TextFormat::CalcRect) {
        QRect measured;
        if (format & TextFormat::SingleLine) {
            measured = QRect(box.left(), box.top(), metrics.horizontalAdvance(s), metrics.height());
        } else {
            const QRect bound(box.left(), box.top(), std::max(1, box.width()), 1 << 20);
            measured = metrics.boundingRect(bound, flags & ~Qt::TextDontClip, s);
            measured.moveTopLeft(box.topLeft());
        }
        rect.right = rect.left + measured.width();
        rect.bottom = rect.top + measured.height();
        return measured.height();
    }
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::black);
    QRect drawn;
    if (format & TextFormat::NoClip) {
        painter_.drawText(box, flags, s, &drawn);
    } else {
        painter_.save();
        painter_.setClipRect(box, Qt::IntersectClip);
        painter_.drawText(box, flags, s, &drawn);
        painter_.restore();
    }
    painter_.setPen(pen);
    return drawn.height();
}

void QtSurface::TextOutClipped(Point origin, const Rect &clip, std::string_view text)
{
    const QFontMetrics &metrics = Metrics();
    const QString s = ToDisplayText(text);
    const QRect box(origin.x, origin.y, metrics.horizontalAdvance(s), metrics.height());
    const QRect clipBox(clip.left, clip.top, clip.Width(), clip.Height());
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::black);
    // Clipping is costly in QPainter; most lines fit and need none.
    if (clipBox.contains(box)) {
        painter_.drawText(QPoint(origin.x, origin.y + metrics.ascent()), s);
    } else {
        painter_.save();
        painter_.setClipRect(clipBox, Qt::IntersectClip);
        painter_.drawText(QPoint(origin.x, origin.y + metrics.ascent()), s);
        painter_.restore();
    }
    painter_.setPen(pen);
}

int QtSurface::TextHeight()
{
    return QFontMetrics(painter_.font()).height();
}

void QtSurface::FillSolidRect(const Rect &box, uint32_t rgb)
{
    painter_.fillRect(QRect(box.left, box.top, box.Width(), box.Height()), ToColor(rgb));
}

void QtSurface::SetWindowOrigin(Point origin)
{
    painter_.resetTransform();
    painter_.translate(-origin.x, -origin.y);
}

} // namespace norvane
