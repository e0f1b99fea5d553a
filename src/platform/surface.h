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

// A width and a height of the mapping between diagram units and device units.
struct MappingExtent
{
    int32_t width = 1;
    int32_t height = 1;

    friend bool operator==(const MappingExtent &, const MappingExtent &) = default;
};

// What a device offers to draw on: the printable area, in millimetres and in device units.
struct DeviceCaps
{
    int32_t widthMm = 0;
    int32_t heightMm = 0;
    int32_t widthPixels = 0;
    int32_t heightPixels = 0;

    friend bool operator==(const DeviceCaps &, const DeviceCaps &) = default;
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

// The two-dimensional drawing surface the items draw on. Coordinates are diagram units; at one
// unit per device pixel a unit names a pixel, and the shapes cover exactly the pixels below.
// Texts are drawn opaquely on white, so a text hides the lines drawn under it earlier.
class Surface
{
public:
    virtual ~Surface() = default;

    virtual void SelectStock(StockObject object) = 0;
    virtual void SelectPen(const PenSpec &pen) = 0;
    virtual void SelectFont(const FontSpec &font) = 0;

    // Outline in the current pen, filled with the current brush; right and bottom edges inside:
    // Rectangle({0, 0, 10, 10}) covers the pixels 0 to 9 both ways.
    virtual void Rectangle(const Rect &box) = 0;
    // The ellipse inscribed in box, covering the same pixels as Rectangle(box) at most.
    virtual void Ellipse(const Rect &box) = 0;
    // Filled with the current brush (alternate fill), outlined with the current pen.
    virtual void Polygon(const std::vector<Point> &points) = 0;

    virtual void MoveTo(Point p) = 0;
    // Draws from the current position to p (p itself not drawn, whatever the direction); p
    // becomes the current position. Pens wider than one unit end in round caps instead.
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
    // Diagram point `origin` appears at the surface's top-left corner. Keeps the extents.
    virtual void SetWindowOrigin(Point origin) = 0;
    // Together the two extents scale the drawing, independently across and down: a window
    // extent of diagram units fills a viewport extent of device units. Both start at (1, 1),
    // one unit per device unit. A zero extent is refused (false) and changes nothing.
    virtual bool SetWindowExtent(MappingExtent extent) = 0;
    virtual bool SetViewportExtent(MappingExtent extent) = 0;
    virtual DeviceCaps DeviceCapabilities() const = 0;
};

} // namespace norvane
