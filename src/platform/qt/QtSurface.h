#pragma once

#include "platform/surface.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QPoint>

#include <vector>

class QPainter;

namespace norvane {

// The drawing surface over a QPainter. Texts are drawn opaquely on white; fonts are sized so
// that their line height matches the cell height the items ask for.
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

    // The largest pixel size of family whose line height does not exceed cellHeight.
    static QFont FontForCellHeight(const FontSpec &wanted);

private:
    struct FontEntry
    {
        FontSpec wanted;
        QFont font;
        QFontMetrics metrics;
    };
    static const FontEntry &Font(const FontSpec &wanted);
    const QFontMetrics &Metrics();

    QPainter &painter_;
    const FontEntry *font_ = nullptr;
    Point current_;
};

} // namespace norvane
