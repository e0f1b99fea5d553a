#pragma once

#include "platform/surface.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QImage;
class QPainter;

namespace norvane {

// The drawing surface over a QPainter. Texts are drawn opaquely on white; fonts are sized so
// that their line height matches the cell height the items ask for.
//
// Shapes follow the pixel rules of the surface: a unit (x, y) is the square from (x, y) to
// (x + 1, y + 1), lines leave out their end point, rectangles and ellipses cover the units of
// their box. Where one unit is one device pixel the pixels are placed exactly; on devices with
// more or fewer pixels per unit the same squares are drawn scaled. Ellipse outlines are solid
// whatever the pen's style; the items outline none with a dotted pen.
//
// On paper (printers, PDF, print preview) lines and outlines are stroked in the device's own
// space and are never thinner than MinimumPaperLineMm: a page fitted to a wide diagram would
// otherwise print its one-unit lines a few printer dots wide, and a preview shrunk on screen
// would drop them.
//
// While the surface draws, the painter's pen, clipping and transformation belong to it.
class QtSurface : public Surface
{
public:
    explicit QtSurface(QPainter &painter);

    void SelectStock(StockObject object) override;
    void SelectPen(const PenSpec &pen) override;
    void SelectFont(const FontSpec &font) override;
    void Rectangle(const Rect &box) override;
    void Ellipse(const Rect &box) override;
    void Polygon(const std::vector<Point> &points) override;
    void MoveTo(Point p) override;
    void LineTo(Point p) override;
    Point CurrentPosition() const override { return current_; }
    int DrawText(std::string_view text, Rect &rect, unsigned format) override;
    void TextOutClipped(Point origin, const Rect &clip, std::string_view text) override;
    int TextHeight() override;
    void FillSolidRect(const Rect &box, uint32_t rgb) override;
    void SetWindowOrigin(Point origin) override;
    bool SetWindowExtent(MappingExtent extent) override;
    bool SetViewportExtent(MappingExtent extent) override;
    // The device's size in millimetres, and in the units the painter had when the surface was
    // made (device-independent pixels on a high-resolution image).
    DeviceCaps DeviceCapabilities() const override;

    static constexpr double MinimumPaperLineMm = 0.1;

    // The largest pixel size of family whose line height does not exceed cellHeight.
    static QFont FontForCellHeight(const FontSpec &wanted);

private:
    // Looks texts up without copying them into a key first.
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct FontEntry
    {
        FontSpec wanted;
        QFont font;
        QFontMetrics metrics;
        // Measuring a text shapes it; the same few names are measured over and over.
        std::unordered_map<std::string, int, TextHash, std::equal_to<>> advances = {};
    };
    static FontEntry &Font(const FontSpec &wanted);
    const QFontMetrics &Metrics();
    // The current font's horizontal advance of s.
    int Advance(std::string_view text);

    void UsePen(const PenSpec &pen);
    bool SetExtent(MappingExtent &kept, MappingExtent extent);
    // Puts the window origin and the extents on top of the painter's own transformation.
    void ApplyMapping();
    void UpdateDeviceMapping();
    // One line by the line rule: from `from` up to, not including, `to`.
    void Segment(Point from, Point to);
    void PixelSegment(Point from, Point to);
    // A wide level or upright line set pixel by pixel; false where that cannot be done.
    bool WidePixelLine(Point from, Point to);
    void PaperSegment(Point from, Point to);
    void PaperEllipse(const Rect &box);
    void PixelEllipse(const Rect &outer, const Rect &inner);
    // The image the painter draws on, where its pixels may be set directly; or null.
    QImage *DirectPixels() const;
    // Sets the pixels of a rectangle of units on that image, those inside the clip only unless
    // the caller knows the rectangle lies inside it.
    void SetPixels(QImage &image, const QRect &units, QRgb colour, bool inside) const;

    QPainter &painter_;
    FontEntry *font_ = nullptr;
    Point current_;

    PenSpec pen_;
    QColor penColor_;
    // Lines wider than one unit, and one-unit lines where units are not pixels.
    QPen strokePen_;
    QBrush brush_;

    // The painter's transformation when the surface was made; the mapping goes on top of it,
    // so a window and viewport set on the painter, or a device's pixel ratio, are kept.
    QTransform base_;
    Point windowOrigin_;
    MappingExtent windowExtent_;
    MappingExtent viewportExtent_;
    // From units to the space the surface was made in (device pixels on paper).
    QTransform mapping_;
    // The thinnest line on paper in device pixels; zero on other devices.
    qreal paperLine_ = 0;

    // Set when one unit is one device pixel and units fall on whole pixels.
    bool onPixelGrid_ = true;
    bool shrunk_ = false;
    // The painter's clip when the surface was made, in device pixels, if it had one.
    bool clipped_ = false;
    std::vector<QRect> clipPixels_;
    // The device's pixels inside that clip, in diagram units: pixel lines are cut to them.
    std::vector<QRect> paintableUnits_;
    QRect deviceUnits_;
    std::vector<QRect> runs_;
    std::vector<QPointF> dots_;
};

} // namespace norvane
