#pragma once

#include "geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

enum class StockObject { BlackPen, WhitePen, WhiteBrush, BlackBrush, HollowBrush };

enum class PenStyle { Solid, Dot };

// A pen as the items ask for it; the surface turns it into its own pen object.
struct PenSpec
{
    PenStyle style = PenStyle::Solid;
    int width = 1;
    uint32_t rgb = 0x000000;

    friend bool operator==(const PenSpec &, const PenSpec &) = default;
};

// A font given by its cell height (ascent plus descent), as the items ask for it.
struct FontSpec
{
    std::string family;
    int cellHeight = 14;
    int weight = 400;
    bool underline = false;

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

// Text formatting flags for Surface::DrawText; combine with |.
namespace TextFormat {
constexpr unsigned Left = 0x0;
constexpr unsigned Top = 0x0;
constexpr unsigned Center = 0x1;
constexpr unsigned VCenter = 0x4;
constexpr unsigned WordBreak = 0x10;
constexpr unsigned SingleLine = 0x20;
constexpr unsigned ExpandTabs = 0x40;
constexpr unsigned NoClip = 0x100;
constexpr unsigned CalcRect = 0x400;
} // namespace TextFormat

// The two-dimensional drawing surface the items draw on. Coordinates are diagram units.
// Texts are drawn opaquely on white, so a text hides the lines drawn under it earlier.
class Surface
{
public:
    virtual ~Surface() = default;

    virtual void SelectStock(StockObject object) = 0;
    virtual void SelectPen(const PenSpec &pen) = 0;
    virtual void SelectFont(const FontSpec &font) = 0;

    // Outline in the current pen, filled with the current brush; right and bottom edges inside.
    virtual void Rectangle(const Rect &box) = 0;
    virtual void Ellipse(const Rect &box) = 0;
    // Filled with the current brush (alternate fill), outlined with the current pen.
    virtual void Polygon(const std::vector<Point> &points) = 0;

    virtual void MoveTo(Point p) = 0;
    // Draws from the current position to p (p itself not drawn); p becomes the current position.
    virtual void LineTo(Point p) = 0;
    virtual Point CurrentPosition() const = 0;

    // With TextFormat::CalcRect only measures: rect's right and bottom grow to the text's extent.
    // Returns the height of the text.
    virtual int DrawText(std::string_view text, Rect &rect, unsigned format) = 0;
    // Text with its top-left at origin, clipped to clip.
    virtual void TextOutClipped(Point origin, const Rect &clip, std::string_view text) = 0;
    // Cell height of the current font.
    virtual int TextHeight() = 0;

    virtual void FillSolidRect(const Rect &box, uint32_t rgb) = 0;
    // Diagram point `origin` appears at the surface's top-left corner.
    virtual void SetWindowOrigin(Point origin) = 0;
};

} // namespace norvane
