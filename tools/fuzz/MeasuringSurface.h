#pragma once

#include "platform/surface.h"

namespace norvane::fuzz {

// A drawing surface that draws nothing and measures texts with fixed metrics: a character is
// half as wide as the font's cell is high. Lets the items run their whole drawing code, with
// the sizes they compute from text, without any platform.
class MeasuringSurface : public Surface
{
public:
    void SelectStock(StockObject) override {}
    void SelectPen(const PenSpec &) override {}
    void SelectFont(const FontSpec &font) override { cellHeight_ = font.cellHeight; }
    void Rectangle(const Rect &) override {}
    void Ellipse(const Rect &) override {}
    void Polygon(const std::vector<Point> &) override {}
    void MoveTo(Point p) override { current_ = p; }
    void LineTo(Point p) override { current_ = p; }
    Point CurrentPosition() const override { return current_; }
    int DrawText(std::string_view text, Rect &rect, unsigned format) override;
    void TextOutClipped(Point, const Rect &, std::string_view) override {}
    int TextHeight() override { return cellHeight_; }
    void FillSolidRect(const Rect &, uint32_t) override {}
    void SetWindowOrigin(Point) override {}
    bool SetWindowExtent(MappingExtent e) override { return e.width != 0 && e.height != 0; }
    bool SetViewportExtent(MappingExtent e) override { return e.width != 0 && e.height != 0; }
    DeviceCaps DeviceCapabilities() const override { return {}; }

private:
    int cellHeight_ = 14;
    Point current_;
};

} // namespace norvane::fuzz
