#pragma once

#include <algorithm>
#include <cstdint>

namespace norvane {

// The nearest 32-bit value, for results computed in 64 bits.
constexpr int32_t SaturateToInt32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Every position and size an item keeps (its place, an entity's height and hierarchy bar, a
// relationship end's attachment point, a note's width and height) lies within this many units
// of zero. Files, pasted items, moves and resizing are held to it, so that adding a few of them
// and a text's extent can never overflow.
constexpr int32_t CoordinateLimit = 1'000'000;

constexpr int32_t ClampCoordinate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, -CoordinateLimit, CoordinateLimit));
}

// v moved by d, held within the limit.
constexpr int32_t MovedCoordinate(int32_t v, int32_t d)
{
    return ClampCoordinate(int64_t{v} + d);
}

struct Point
{
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Point &, const Point &) = default;
};

// Rectangles are (left, top, right, bottom); right and bottom lie outside the rectangle. Their
// arithmetic saturates: a rectangle can come from measuring a text of any length.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return SaturateToInt32(int64_t{right} - left); }
    int32_t Height() const { return SaturateToInt32(int64_t{bottom} - top); }
    bool Contains(Point p) const
    {
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }
    // Strictly inside `outer`, edges included: the rubber-band rule.
    bool StrictlyInside(const Rect &outer) const
    {
        return outer.left < left && right < outer.right && outer.top < top && bottom < outer.bottom;
    }
    Rect Inflated(int32_t d) const
    {
        return {SaturateToInt32(int64_t{left} - d),
                SaturateToInt32(int64_t{top} - d),
                SaturateToInt32(int64_t{right} + d),
                SaturateToInt32(int64_t{bottom} + d)};
    }
    Rect Offset(int32_t dx, int32_t dy) const
    {
        return {SaturateToInt32(int64_t{left} + dx),
                SaturateToInt32(int64_t{top} + dy),
                SaturateToInt32(int64_t{right} + dx),
                SaturateToInt32(int64_t{bottom} + dy)};
    }
    // The part that lies inside r too; of no size where they do not meet.
    Rect Intersected(const Rect &r) const
    {
        return {std::max(left, r.left),
                std::max(top, r.top),
                std::min(right, r.right),
                std::min(bottom, r.bottom)};
    }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
    void Include(const Rect &r)
    {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }

    friend bool operator==(const Rect &, const Rect &) = default;
};

// Whether p lies inside the ellipse inscribed in box, as a filled elliptic region covers it:
// the pixel at p belongs to the region when its centre lies inside the ellipse.
bool EllipseContains(const Rect &box, Point p);

} // namespace norvane
