#include "DashedLine.h"

#include "platform/surface.h"

#include <cstdlib>

namespace norvane {

DashedLine::DashedLine(Surface &surface, std::vector<int32_t> pattern)
    : surface_(surface)
    , pattern_(std::move(pattern))
{}

void DashedLine::MoveTo(Point p)
{
    current_ = p;
    index_ = 0;
    left_ = pattern_.empty() ? 0 : pattern_[0];
    surface_.MoveTo(p);
}

// Advances the pattern by one unit; true when that finished a segment.
bool DashedLine::Step(Point current)
{
    if (--left_ > 0)
        return false;
    index_ = (index_ + 1) % pattern_.size();
    left_ = pattern_[index_];
    if (index_ % 2 == 1)
        surface_.LineTo(current); // a dash ends where the gap begins
    else
        surface_.MoveTo(current);
    return true;
}

void DashedLine::LineTo(Point target)
{
    if (pattern_.empty()) {
        surface_.LineTo(target);
        current_ = target;
        return;
    }
    // Bresenham's walk: one unit along the major axis per step.
    // In 64 bits: twice a distance across the whole 32-bit plane still fits.
    const int64_t ddx = std::abs(int64_t{target.x} - current_.x);
    const int64_t ddy = std::abs(int64_t{target.y} - current_.y);
    const int32_t sx = target.x > current_.x ? 1 : -1;
    const int32_t sy = target.y > current_.y ? 1 : -1;
    const bool xMajor = ddx >= ddy;
    const int64_t major = xMajor ? ddx : ddy;
    const int64_t minor = xMajor ? ddy : ddx;
    int32_t px = current_.x;
    int32_t py = current_.y;
    int64_t error = 2 * minor - major;
    bool atBoundary = false;
    for (int64_t i = 0; i < major; ++i) {
        if (xMajor)
            px += sx;
        else
            py += sy;
        if (error > 0) {
            if (xMajor)
                py += sy;
            else
                px += sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        atBoundary = Step({px, py});
    }
    if (!atBoundary && index_ % 2 == 0)
        surface_.LineTo(target);
    current_ = target;
}

} // namespace norvane
