#pragma once

#include "platform/surface.h"

#include <string>
#include <vector>

namespace norvane::test {

// A surface that writes down every drawing call as text and measures text with fixed metrics:
// each character is half the font's cell height wide (7 units at height 14) and a text is one
// cell high per line. Geometry can then be asserted exactly.
class RecordingSurface : public Surface
{
public:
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
    // Refuses a zero extent as the real surfaces do.
    bool SetWindowExtent(MappingExtent extent) override;
    bool SetViewportExtent(MappingExtent extent) override;
    // Returns `deviceCaps`, which a test sets to the device it pretends to be.
    DeviceCaps DeviceCapabilities() const override { return deviceCaps; }

    // Only the calls whose record starts with one of the prefixes, e.g. {"Line", "Rect"}.
    std::vector<std::string> Calls(std::initializer_list<std::string_view> prefixes) const;
    // Straight segments actually drawn, as "x1,y1-x2,y2".
    std::vector<std::string> Segments() const;

    std::vector<std::string> calls;
    DeviceCaps deviceCaps;
    // Underlined fonts may be given another height to tell key attributes apart.
    int underlinedHeight = 0;

private:
    int CellHeight() const;
    int CharWidth() const { return CellHeight() / 2; }

    FontSpec font_;
    Point current_;
    std::vector<std::string> segments_;
};

std::string ToString(const Rect &r);
std::string ToString(Point p);

} // namespace norvane::test
