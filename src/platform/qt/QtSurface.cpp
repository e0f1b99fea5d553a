#include "QtSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

Rect Normalized(const Rect &box)
{
    return {std::min(box.left, box.right),
            std::min(box.top, box.bottom),
            std::max(box.left, box.right),
            std::max(box.top, box.bottom)};
}

QRectF Units(const Rect &box)
{
    return QRectF(box.left, box.top, box.Width(), box.Height());
}

// How far a line of `major` steps along its longer axis has moved along its shorter one, of
// `minor` in all, at step i: to the unit nearest the ideal line, halves going back towards the
// start. Exact in 64 bits unless a line spans more than 2^31 units, where doubles will do.
int64_t MinorOffset(int64_t i, int64_t major, int64_t minor)
{
    return major < (int64_t{1} << 31)
               ? (2 * i * minor + major - 1) / (2 * major)
               : static_cast<int64_t>((2.0L * i * minor + major - 1) / (2.0L * major));
}

// The last step from i on, up to last, at which MinorOffset stays what it is at i; or a step
// beyond last.
int64_t RunEnd(int64_t i, int64_t last, int64_t major, int64_t minor)
{
    if (minor == 0)
        return last;
    const int64_t offset = MinorOffset(i, major, minor);
    if (major >= (int64_t{1} << 31)) {
        // Where the exact arithmetic below could overflow, step along, no further than last.
        while (i < last && MinorOffset(i + 1, major, minor) == offset)
            ++i;
        return i;
    }
    // MinorOffset(j) > offset exactly when 2 j minor >= 2 major (offset + 1) - major + 1.
    const int64_t needed = 2 * major * (offset + 1) - major + 1;
    return (needed + 2 * minor - 1) / (2 * minor) - 1;
}

// The last unit a one-unit line from `from` to `to` covers, the one before `to`.
Point LastUnit(Point from, Point to)
{
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    const int64_t major = std::max(std::abs(dx), std::abs(dy));
    const int64_t minor = std::min(std::abs(dx), std::abs(dy));
    const int64_t along = major - 1;
    const int64_t across = MinorOffset(along, major, minor);
    const bool acrossMostly = std::abs(dx) >= std::abs(dy);
    const int64_t ox = acrossMostly ? along : across;
    const int64_t oy = acrossMostly ? across : along;
    return {static_cast<int32_t>(from.x + (dx < 0 ? -ox : ox)),
            static_cast<int32_t>(from.y + (dy < 0 ? -oy : oy))};
}

// The convex hull of the units a and b: the band of units a straight line covers between
// them, never outside their bounds.
QPolygonF HullOfUnits(Point a, Point b)
{
    const qreal left = std::min(a.x, b.x);
    const qreal top = std::min(a.y, b.y);
    const qreal right = std::max(a.x, b.x) + 1.0;
    const qreal bottom = std::max(a.y, b.y) + 1.0;
    if (a.x == b.x || a.y == b.y)
        return QPolygonF(QRectF(left, top, right - left, bottom - top));
    if ((b.x > a.x) == (b.y > a.y)) {
        // Falling to the right: units at the top left and the bottom right.
        return QPolygonF({{left, top},
                          {left + 1, top},
                          {right, bottom - 1},
                          {right, bottom},
                          {right - 1, bottom},
                          {left, top + 1}});
    }
    // Rising to the right: units at the bottom left and the top right.
    return QPolygonF({{left, bottom - 1},
                      {right - 1, top},
                      {right, top},
                      {right, top + 1},
                      {left + 1, bottom},
                      {left, bottom}});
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
    , brush_(Qt::white)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(Qt::white);
    // Shapes are filled unit by unit in the pen's colour, the painter's brush; its pen is only
    // taken up for strokes and texts.
    painter_.setPen(Qt::NoPen);
    base_ = painter_.worldTransform();
    if (painter_.hasClipping()) {
        // Lines drawn pixel by pixel walk only the clip's rectangles.
        const QRegion clip = painter_.clipRegion();
        const QTransform t = painter_.deviceTransform();
        if (t.type() <= QTransform::TxTranslate) {
            for (const QRect &r : clip)
                clipPixels_.push_back(
                    r.translated(static_cast<int>(t.dx()), static_cast<int>(t.dy())));
        } else {
            clipPixels_.push_back(t.mapRect(QRectF(clip.boundingRect())).toAlignedRect());
        }
        clipped_ = true;
    }
    const QPaintDevice *device = painter_.device();
    if (dynamic_cast<const QPagedPaintDevice *>(device))
        paperLine_ = device->logicalDpiX() * MinimumPaperLineMm / 25.4;
    UpdateDeviceMapping();
}

void QtSurface::UpdateDeviceMapping()
{
    const QTransform t = painter_.deviceTransform();
    // Vector devices (pictures, printers, SVG) get shapes, not runs of pixels.
    const bool raster
        = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
    onPixelGrid_ = raster && t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
                   && t.dy() == std::floor(t.dy());
    // Where a unit is smaller than a pixel, one-unit lines are drawn one pixel wide.
    shrunk_ = std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())) < 1.0;
    UsePen(pen_);
    const QPaintDevice *device = painter_.device();
    const QRect pixels = device ? QRect(0, 0, device->width(), device->height()) : QRect();
    const QPoint shift(-static_cast<int>(t.dx()), -static_cast<int>(t.dy()));
    paintableUnits_.clear();
    deviceUnits_ = QRect();
    for (const QRect &r : clipped_ ? clipPixels_ : std::vector<QRect>{pixels}) {
        const QRect units = (r & pixels).translated(shift);
        if (units.isEmpty())
            continue;
        paintableUnits_.push_back(units);
        deviceUnits_ |= units;
    }
}

QtSurface::FontEntry &QtSurface::Font(const FontSpec &wanted)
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
        UsePen(PenSpec{PenStyle::Solid, 1, 0x000000});
        break;
    case StockObject::WhitePen:
        UsePen(PenSpec{PenStyle::Solid, 1, 0xFFFFFF});
        break;
    case StockObject::WhiteBrush:
        brush_ = QBrush(Qt::white);
        break;
    case StockObject::BlackBrush:
        brush_ = QBrush(Qt::black);
        break;
    case StockObject::HollowBrush:
        brush_ = QBrush(Qt::NoBrush);
        break;
    }
}

void QtSurface::SelectPen(const PenSpec &wanted)
{
    UsePen(wanted);
}

void QtSurface::UsePen(const PenSpec &wanted)
{
    pen_ = wanted;
    pen_.width = std::max(1, wanted.width);
    penColor_ = ToColor(wanted.rgb);
    strokePen_ = QPen(penColor_, pen_.width == 1 && shrunk_ ? 0 : pen_.width);
    if (pen_.width > 1) {
        // Wide pens end and join round, so that lines meeting at a point close up.
        strokePen_.setCapStyle(Qt::RoundCap);
        strokePen_.setJoinStyle(Qt::RoundJoin);
    } else {
        strokePen_.setCapStyle(Qt::FlatCap);
        strokePen_.setJoinStyle(Qt::MiterJoin);
    }
    if (pen_.style == PenStyle::Dot)
        strokePen_.setDashPattern({1.0, 1.0});
    painter_.setBrush(penColor_);
}

void QtSurface::SelectFont(const FontSpec &wanted)
{
    FontEntry &entry = Font(wanted);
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

int QtSurface::Advance(std::string_view text)
{
    const QFontMetrics &metrics = Metrics();
    // Keyed by the stored text: most lookups find it, and need no conversion to a QString.
    auto found = font_->advances.find(text);
    if (found != font_->advances.end())
        return found->second;
    // A bound on what a session of editing keeps: names come and go as they are typed.
    if (font_->advances.size() > 50000)
        font_->advances.clear();
    const int advance = metrics.horizontalAdvance(ToDisplayText(text));
    font_->advances.emplace(std::string(text), advance);
    return advance;
}

void QtSurface::Rectangle(const Rect &box)
{
    const Rect r = Normalized(box);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    if (brush_.style() != Qt::NoBrush && r.Width() > 2 && r.Height() > 2)
        painter_.fillRect(Units(r.Inflated(-1)), brush_);
    // The outline runs through the outermost units of the box, the last ones included.
    const int32_t right = r.right - 1;
    const int32_t bottom = r.bottom - 1;
    if (r.Width() == 1) {
        Segment({r.left, r.top}, {r.left, r.bottom});
    } else if (r.Height() == 1) {
        Segment({r.left, r.top}, {r.right, r.top});
    } else {
        Segment({r.left, r.top}, {right, r.top});
        Segment({right, r.top}, {right, bottom});
        Segment({right, bottom}, {r.left, bottom});
        Segment({r.left, bottom}, {r.left, r.top});
    }
}

void QtSurface::Ellipse(const Rect &box)
{
    const Rect r = Normalized(box);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const int width = pen_.width;
    const Rect inner = r.Inflated(-width);
    const bool hasInside = inner.Width() > 0 && inner.Height() > 0;
    if (onPixelGrid_) {
        PixelEllipse(r, hasInside ? inner : Rect{});
        return;
    }
    if (hasInside && brush_.style() != Qt::NoBrush) {
        QPainterPath inside;
        inside.addEllipse(Units(inner));
        painter_.fillPath(inside, brush_);
    }
    if (paperLine_ > 0 && width == 1) {
        PaperEllipse(r);
        return;
    }
    // A stroke, which stays visible where a unit is smaller than a pixel.
    QPainterPath outline;
    const qreal half = width / 2.0;
    outline.addEllipse(Units(r).adjusted(half, half, -half, -half));
    painter_.strokePath(outline, strokePen_);
}

void QtSurface::PixelEllipse(const Rect &outer, const Rect &inner)
{
    // Row by row, the units whose centres lie inside: exactly the region the items hit-test
    // with. The outline is what lies inside `outer` but not inside `inner`.
    auto span = [](const Rect &box, int32_t y) -> std::pair<int32_t, int32_t> {
        if (box.Width() <= 0 || y < box.top || y >= box.bottom)
            return {0, 0};
        const double rx = box.Width() / 2.0;
        const double ry = box.Height() / 2.0;
        const double dy = (y + 0.5 - box.top - ry) / ry;
        const double reach = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const double centre = box.left + rx;
        auto first = static_cast<int32_t>(std::ceil(centre - reach - 0.5));
        first = std::clamp(first, box.left, box.right);
        // The rounding above may be one unit off; the region's own test decides.
        while (first < box.right && !EllipseContains(box, {first, y}))
            ++first;
        while (first > box.left && EllipseContains(box, {first - 1, y}))
            --first;
        if (first >= box.right || !EllipseContains(box, {first, y}))
            return {0, 0};
        // The ellipse is symmetric about its centre column.
        const int64_t end = int64_t{box.left} + box.right - first;
        return {first, static_cast<int32_t>(end)};
    };
    const int32_t top = std::max(outer.top, deviceUnits_.top());
    const int32_t bottom = std::min(outer.bottom, deviceUnits_.bottom() + 1);
    QImage *image = DirectPixels();
    auto fill = [&](int32_t from, int32_t to, int32_t y, const QBrush &brush) {
        if (from >= to)
            return;
        if (image && brush.style() == Qt::SolidPattern && brush.color().alpha() == 255)
            SetPixels(*image, QRect(from, y, to - from, 1), brush.color().rgb(), false);
        else
            painter_.fillRect(QRect(from, y, to - from, 1), brush);
    };
    const QBrush pen(penColor_);
    for (int32_t y = top; y < bottom; ++y) {
        const auto [left, right] = span(outer, y);
        const auto [innerLeft, innerRight] = span(inner, y);
        if (innerLeft >= innerRight) {
            fill(left, right, y, pen);
            continue;
        }
        fill(left, innerLeft, y, pen);
        if (brush_.style() != Qt::NoBrush)
            fill(innerLeft, innerRight, y, brush_);
        fill(innerRight, right, y, pen);
    }
}

void QtSurface::Polygon(const std::vector<Point> &points)
{
    if (points.empty())
        return;
    if (brush_.style() != Qt::NoBrush) {
        // Through the centres of the corner units, where the outline runs.
        QPolygonF polygon;
        for (const Point &p : points)
            polygon << QPointF(p.x + 0.5, p.y + 0.5);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(polygon);
        path.closeSubpath();
        painter_.fillPath(path, brush_);
    }
    for (size_t i = 0; i < points.size(); ++i)
        Segment(points[i], points[(i + 1) % points.size()]);
}

void QtSurface::MoveTo(Point p)
{
    current_ = p;
}

void QtSurface::LineTo(Point p)
{
    Segment(current_, p);
    current_ = p;
}

void QtSurface::Segment(Point from, Point to)
{
    if (from == to)
        return;
    if (paperLine_ > 0 && pen_.width == 1) {
        PaperSegment(from, to);
        return;
    }
    if (pen_.width > 1 && WidePixelLine(from, to))
        return;
    if (pen_.width > 1) {
        painter_.setPen(strokePen_);
        painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        painter_.setPen(Qt::NoPen);
        return;
    }
    if (onPixelGrid_) {
        PixelSegment(from, to);
        return;
    }
    const Point last = LastUnit(from, to);
    if (pen_.style == PenStyle::Solid && !shrunk_) {
        painter_.drawPolygon(HullOfUnits(from, last));
        return;
    }
    if (shrunk_) {
        // Units smaller than a pixel: a line one pixel wide through the units' centres.
        painter_.setPen(strokePen_);
        painter_.drawLine(QLineF(from.x + 0.5, from.y + 0.5, last.x + 0.5, last.y + 0.5));
        painter_.setPen(Qt::NoPen);
        return;
    }
    // Dots along the band of units the line crosses: from the start unit's near edge to the
    // end unit's near edge, one unit wide.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double steps = std::max(std::abs(dx), std::abs(dy));
    const QPointF back(dx / steps / 2.0, dy / steps / 2.0);
    const QPointF start = QPointF(from.x + 0.5, from.y + 0.5) - back;
    const QPointF end = QPointF(to.x + 0.5, to.y + 0.5) - back;
    painter_.setPen(strokePen_);
    painter_.drawLine(QLineF(start, end));
    painter_.setPen(Qt::NoPen);
}

void QtSurface::PaperSegment(Point from, Point to)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double length = std::hypot(dx, dy);
    // How wide a band one unit across is on the device, measured across this line: the
    // mapping may stretch one axis more than the other.
    const double nx = -dy / length / mapping_.m11();
    const double ny = dx / length / mapping_.m22();
    const double across = 1.0 / std::hypot(nx, ny);
    QPen pen(penColor_, std::max(across, paperLine_), Qt::SolidLine, Qt::FlatCap);
    // From the near edge of the first unit to the far edge of the last one, as on screen.
    const Point last = LastUnit(from, to);
    const double steps = std::max(std::abs(dx), std::abs(dy));
    const QPointF half(dx / steps / 2.0, dy / steps / 2.0);
    QPointF start = mapping_.map(QPointF(from.x + 0.5, from.y + 0.5) - half);
    QPointF end = mapping_.map(QPointF(last.x + 0.5, last.y + 0.5) + half);
    const QPointF step = mapping_.map(half * 2.0) - mapping_.map(QPointF(0, 0));
    const double stepLength = std::hypot(step.x(), step.y());
    if (pen_.style == PenStyle::Dot) {
        // A dot and a gap of one unit each along the line; the pattern counts pen widths.
        const qreal dot = stepLength / pen.widthF();
        pen.setDashPattern({dot, dot});
    } else if (paperLine_ > stepLength) {
        // Lines across this one are widened beyond their units by as much; reaching that far
        // past its ends covers the corner where the sides of a box meet.
        const QPointF reach = step / stepLength * ((paperLine_ - stepLength) / 2.0);
        start -= reach;
        end += reach;
    }
    painter_.setWorldTransform(base_);
    painter_.setPen(pen);
    painter_.drawLine(QLineF(start, end));
    painter_.setPen(Qt::NoPen);
    painter_.setWorldTransform(mapping_ * base_);
}

void QtSurface::PaperEllipse(const Rect &box)
{
    // One width all round, that of the axis the mapping shrinks most.
    const double scale = std::min(std::abs(mapping_.m11()), std::abs(mapping_.m22()));
    const qreal width = std::max(scale, paperLine_);
    const QRectF outer = mapping_.mapRect(Units(box));
    const qreal half = std::min({width / 2.0, outer.width() / 2.0, outer.height() / 2.0});
    painter_.setWorldTransform(base_);
    painter_.setPen(QPen(penColor_, width));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(outer.adjusted(half, half, -half, -half));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(penColor_);
    painter_.setWorldTransform(mapping_ * base_);
}

bool QtSurface::WidePixelLine(Point from, Point to)
{
    // Level and upright lines, the hierarchy's, set row by row what a round-capped stroke
    // covers: the pixels whose centres lie within half the width of the line. The painter's
    // stroker costs many times more.
    // Odd widths centre on a pixel row, which the painter's stroke rounds its own way.
    const bool suits = onPixelGrid_ && (from.x == to.x || from.y == to.y) && pen_.width % 2 == 0
                       && pen_.style == PenStyle::Solid;
    QImage *image = suits ? DirectPixels() : nullptr;
    if (!image)
        return false;
    const bool level = from.y == to.y;
    const int64_t low = level ? std::min(from.x, to.x) : std::min(from.y, to.y);
    const int64_t high = level ? std::max(from.x, to.x) : std::max(from.y, to.y);
    const int64_t centre = level ? from.y : from.x;
    const double radius = pen_.width / 2.0;
    const auto reach = static_cast<int64_t>(std::ceil(radius));
    const QRgb colour = penColor_.rgb();
    for (int64_t k = centre - reach; k < centre + reach; ++k) {
        // Row k across the line, its centre `across` off the line; how far past the ends its
        // pixels reach.
        const double across = static_cast<double>(k) + 0.5 - static_cast<double>(centre);
        if (std::abs(across) > radius)
            continue;
        const double beyond = std::sqrt(radius * radius - across * across);
        const auto first = static_cast<int64_t>(std::ceil(static_cast<double>(low) - beyond - 0.5));
        const auto last
            = static_cast<int64_t>(std::floor(static_cast<double>(high) + beyond - 0.5));
        if (first > last)
            continue;
        const auto a = static_cast<int>(std::clamp<int64_t>(first, INT32_MIN / 2, INT32_MAX / 2));
        const auto b = static_cast<int>(std::clamp<int64_t>(last, INT32_MIN / 2, INT32_MAX / 2));
        const auto row = static_cast<int>(k);
        SetPixels(*image,
                  level ? QRect(QPoint(a, row), QPoint(b, row))
                        : QRect(QPoint(row, a), QPoint(row, b)),
                  colour,
                  false);
    }
    return true;
}

void QtSurface::PixelSegment(Point from, Point to)
{
    // Step i covers the unit i steps along the longer axis (see MinorOffset).
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    const bool acrossMostly = std::abs(dx) >= std::abs(dy);
    const int64_t major = acrossMostly ? std::abs(dx) : std::abs(dy);
    const int64_t minor = acrossMostly ? std::abs(dy) : std::abs(dx);
    const int64_t majorSign = (acrossMostly ? dx : dy) > 0 ? 1 : -1;
    const int64_t minorSign = (acrossMostly ? dy : dx) > 0 ? 1 : -1;
    const int64_t majorStart = acrossMostly ? from.x : from.y;
    const int64_t minorStart = acrossMostly ? from.y : from.x;
    const bool dotted = pen_.style == PenStyle::Dot;

    const auto firstWhere = [&](int64_t begin, int64_t end, auto reached) {
        // The first i in begin..end where reached(i), or end + 1.
        int64_t low = begin;
        int64_t high = end + 1;
        while (low < high) {
            const int64_t mid = low + (high - low) / 2;
            if (reached(mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    // The steps that land inside one rectangle of units.
    const auto stepsInside = [&](const QRect &units) -> std::pair<int64_t, int64_t> {
        const int64_t lowEdge = acrossMostly ? units.left() : units.top();
        const int64_t highEdge = acrossMostly ? units.right() : units.bottom();
        int64_t first = majorSign > 0 ? lowEdge - majorStart : majorStart - highEdge;
        int64_t last = majorSign > 0 ? highEdge - majorStart : majorStart - lowEdge;
        first = std::max<int64_t>(first, 0);
        last = std::min<int64_t>(last, major - 1);
        // Of those along, the ones whose offset across lands inside too: the offset never
        // falls along the line, so each end of that range is found by halving.
        const int64_t acrossLow = acrossMostly ? units.top() : units.left();
        const int64_t acrossHigh = acrossMostly ? units.bottom() : units.right();
        const int64_t offsetLow = minorSign > 0 ? acrossLow - minorStart : minorStart - acrossHigh;
        const int64_t offsetHigh = minorSign > 0 ? acrossHigh - minorStart : minorStart - acrossLow;
        if (first <= last) {
            first = firstWhere(
                first, last, [&](int64_t i) { return MinorOffset(i, major, minor) >= offsetLow; });
            last = firstWhere(first,
                              last,
                              [&](int64_t i) { return MinorOffset(i, major, minor) > offsetHigh; })
                   - 1;
        }
        return {first, last};
    };

    auto minorAt = [&](int64_t i) { return minorStart + minorSign * MinorOffset(i, major, minor); };
    auto fill = [&](int64_t majorFrom, int64_t majorTo, int64_t at) {
        // One run of units along the longer axis, between majorFrom and majorTo inclusive.
        const int64_t low = std::min(majorFrom, majorTo);
        const int length = static_cast<int>(std::abs(majorTo - majorFrom) + 1);
        const QRect run = acrossMostly
                              ? QRect(static_cast<int>(low), static_cast<int>(at), length, 1)
                              : QRect(static_cast<int>(at), static_cast<int>(low), 1, length);
        runs_.push_back(run);
    };
    runs_.clear();
    dots_.clear();
    // Only the steps that land where pixels may be painted are walked: lines may reach far off
    // the device, and a repaint of a few places clips to them.
    const QRect lineUnits = QRect(
        QPoint(static_cast<int>(std::min(from.x, to.x)), static_cast<int>(std::min(from.y, to.y))),
        QPoint(static_cast<int>(std::max(from.x, to.x)), static_cast<int>(std::max(from.y, to.y))));
    for (const QRect &units : paintableUnits_) {
        if (!units.intersects(lineUnits))
            continue;
        auto [first, last] = stepsInside(units);
        if (dotted) {
            // Points through the units' centres: a rectangle per dot costs the painter far more.
            if (first % 2 != 0)
                ++first;
            if (first > last)
                continue;
            // MinorOffset kept up step by step rather than divided out at every dot.
            const bool exact = major < (int64_t{1} << 31);
            const int64_t denominator = 2 * major;
            const int64_t numerator = exact ? 2 * first * minor + major - 1 : 0;
            int64_t offset = exact ? numerator / denominator : 0;
            int64_t remainder = exact ? numerator % denominator : 0;
            for (int64_t i = first; i <= last; i += 2) {
                if (!exact)
                    offset = MinorOffset(i, major, minor);
                const auto m = static_cast<qreal>(majorStart + majorSign * i) + 0.5;
                const auto n = static_cast<qreal>(minorStart + minorSign * offset) + 0.5;
                dots_.push_back(acrossMostly ? QPointF(m, n) : QPointF(n, m));
                if (exact) {
                    remainder += 4 * minor;
                    while (remainder >= denominator) {
                        remainder -= denominator;
                        ++offset;
                    }
                }
            }
            continue;
        }
        // Run by run: each ends where the offset across next grows.
        for (int64_t i = first; i <= last;) {
            const int64_t end = std::min(last, RunEnd(i, last, major, minor));
            fill(majorStart + majorSign * i, majorStart + majorSign * end, minorAt(i));
            i = end + 1;
        }
    }
    if (QImage *image = dots_.empty() ? nullptr : DirectPixels()) {
        // The painter strokes every point as a shape; the pixels are set here instead. Every
        // dot lies inside a rectangle the painter may paint.
        const QTransform t = painter_.deviceTransform();
        const auto shiftX = static_cast<int64_t>(t.dx());
        const auto shiftY = static_cast<int64_t>(t.dy());
        const QRgb colour = penColor_.rgb();
        // Detached once here, rather than at every line's address.
        uchar *bits = image->bits();
        const int64_t stride = image->bytesPerLine();
        const int64_t width = image->width();
        const int64_t height = image->height();
        for (const QPointF &dot : dots_) {
            const int64_t px = static_cast<int64_t>(std::floor(dot.x())) + shiftX;
            const int64_t py = static_cast<int64_t>(std::floor(dot.y())) + shiftY;
            if (px >= 0 && py >= 0 && px < width && py < height)
                reinterpret_cast<QRgb *>(bits + py * stride)[px] = colour;
        }
    } else if (!dots_.empty()) {
        painter_.setPen(QPen(penColor_, 0));
        painter_.drawPoints(dots_.data(), static_cast<int>(dots_.size()));
        painter_.setPen(Qt::NoPen);
    }
    if (runs_.empty())
        return;
    if (QImage *image = DirectPixels()) {
        // Filling runs through the painter costs far more than setting their pixels.
        // Every run lies inside the clip already.
        for (const QRect &run : runs_)
            SetPixels(*image, run, penColor_.rgb(), true);
        return;
    }
    // One call for all runs. The painter's brush is the pen's colour (UsePen).
    painter_.drawRects(runs_.data(), static_cast<int>(runs_.size()));
}

void QtSurface::SetPixels(QImage &image, const QRect &units, QRgb colour, bool inside) const
{
    const QTransform t = painter_.deviceTransform();
    const int shiftX = static_cast<int>(t.dx());
    const int shiftY = static_cast<int>(t.dy());
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto set = [&](int left, int top, int right, int bottom) {
        // Inclusive bounds in units, cut to the image.
        left = std::max(left + shiftX, 0);
        right = std::min(right + shiftX, image.width() - 1);
        top = std::max(top + shiftY, 0);
        bottom = std::min(bottom + shiftY, image.height() - 1);
        for (int y = top; y <= bottom; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(bits + y * stride);
            std::fill(line + left, line + right + 1, colour);
        }
    };
    if (inside) {
        set(units.left(), units.top(), units.right(), units.bottom());
        return;
    }
    for (const QRect &p : paintableUnits_) {
        if (p.top() > units.bottom() || p.bottom() < units.top() || p.left() > units.right()
            || p.right() < units.left())
            continue;
        set(std::max(units.left(), p.left()),
            std::max(units.top(), p.top()),
            std::min(units.right(), p.right()),
            std::min(units.bottom(), p.bottom()));
    }
}

QImage *QtSurface::DirectPixels() const
{
    // Only where setting a pixel is all the painter would do: one unit per pixel (the lines walk
    // only inside the clip), the pen opaque over 32-bit pixels of an image painted by nobody
    // else.
    if (!onPixelGrid_ || painter_.hasClipping() != clipped_ || painter_.opacity() != 1.0
        || penColor_.alpha() != 255
        || painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QPaintDevice *device = painter_.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    const bool opaque32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                          || format == QImage::Format_ARGB32_Premultiplied;
    return opaque32 && image->isDetached() ? image : nullptr;
}

int QtSurface::DrawText(std::string_view text, Rect &rect, unsigned format)
{
    const QFontMetrics &metrics = Metrics();
    const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
    const int flags = QtFlags(format);
    if ((format & TextFormat::CalcRect) && (format & TextFormat::SingleLine)) {
        rect.right = rect.left + Advance(text);
        rect.bottom = rect.top + metrics.height();
        return metrics.height();
    }
    const QString s = ToDisplayText(text);
    if (format & TextFormat::CalcRect) {
        const QRect bound(box.left(), box.top(), std::max(1, box.width()), 1 << 20);
        QRect measured = metrics.boundingRect(bound, flags & ~Qt::TextDontClip, s);
        measured.moveTopLeft(box.topLeft());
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
    const QRect box(origin.x, origin.y, Advance(text), metrics.height());
    const QString s = ToDisplayText(text);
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
    // The selected font is the painter's; its metrics are kept with it.
    if (font_)
        return font_->metrics.height();
    return QFontMetrics(painter_.font()).height();
}

void QtSurface::FillSolidRect(const Rect &box, uint32_t rgb)
{
    painter_.fillRect(QRect(box.left, box.top, box.Width(), box.Height()), ToColor(rgb));
}

void QtSurface::SetWindowOrigin(Point origin)
{
    windowOrigin_ = origin;
    ApplyMapping();
}

bool QtSurface::SetWindowExtent(MappingExtent extent)
{
    return SetExtent(windowExtent_, extent);
}

bool QtSurface::SetViewportExtent(MappingExtent extent)
{
    return SetExtent(viewportExtent_, extent);
}

bool QtSurface::SetExtent(MappingExtent &kept, MappingExtent extent)
{
    // A zero extent would divide by zero.
    if (extent.width == 0 || extent.height == 0)
        return false;
    kept = extent;
    ApplyMapping();
    return true;
}

void QtSurface::ApplyMapping()
{
    const double scaleX = static_cast<double>(viewportExtent_.width) / windowExtent_.width;
    const double scaleY = static_cast<double>(viewportExtent_.height) / windowExtent_.height;
    mapping_ = QTransform::fromTranslate(-windowOrigin_.x, -windowOrigin_.y)
               * QTransform::fromScale(scaleX, scaleY);
    painter_.setWorldTransform(mapping_ * base_);
    UpdateDeviceMapping();
}

DeviceCaps QtSurface::DeviceCapabilities() const
{
    const QPaintDevice *device = painter_.device();
    if (!device)
        return {};
    // Widgets measure themselves in device-independent pixels already; images count pixels.
    const qreal ratio = device->devType() == QInternal::Widget ? 1.0 : device->devicePixelRatioF();
    return {device->widthMM(),
            device->heightMM(),
            static_cast<int32_t>(std::lround(device->width() / ratio)),
            static_cast<int32_t>(std::lround(device->height() / ratio))};
}

} // namespace norvane
