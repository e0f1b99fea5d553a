/*
 * Records the areas an item may paint as up to eight boxes and eight margined lines, held in fixed
 * arrays. AddBox and AddLine fill the arrays. When one is full, Collapse folds everything into a
 * single box, so the claim only grows and the space stays bounded. Meets asks whether any part may
 * touch an area, using BoxMeets and LineMeets. Cover turns the claim into rectangles, cutting each
 * line into short pieces.
 */
#include "Ink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace norvane {

Ink Ink::Everywhere()
{
    // The counts stay zero; the flag alone makes Meets true and decides equality.
    Ink ink;
    ink.everywhere_ = true;
    return ink;
}

void Ink::AddBox(const Rect &box)
{
    // A full box array is folded first; Collapse leaves one box, so the new box then takes the
    // second slot.
    if (boxCount_ == Capacity)
        Collapse();
    if (boxCount_ == Capacity) {
        boxes_[0].Include(box);
        return;
    }
    boxes_[boxCount_++] = box;
}

void Ink::AddLine(Point a, Point b, int32_t margin)
{
    // With the line array full, every box and line folds into one box and the new line joins as
    // its bounding box, leaving the line array empty.
    if (lineCount_ == Capacity) {
        Collapse();
        AddBox(LineBox({a, b, margin}));
        return;
    }
    lines_[lineCount_++] = {a, b, margin};
}

Rect Ink::LineBox(const Line &line)
{
    // Right and bottom edges are exclusive, hence the + 1; widening to 64 bits and saturating
    // keeps a point at the int32 limit from wrapping. Example: (0,0) to (10,5) with margin 2 gives
    // {0,0,11,6}, inflated to {-2,-2,13,8}.
    const Rect box{std::min(line.a.x, line.b.x),
                   std::min(line.a.y, line.b.y),
                   SaturateToInt32(int64_t{std::max(line.a.x, line.b.x)} + 1),
                   SaturateToInt32(int64_t{std::max(line.a.y, line.b.y)} + 1)};
    return box.Inflated(line.margin);
}

void Ink::Collapse()
{
    // Nothing to fold: the ink stays empty instead of gaining a box.
    if (boxCount_ == 0 && lineCount_ == 0)
        return;
    // Seeds the union from a part that exists, so a default rect is never included.
    Rect all = boxCount_ > 0 ? boxes_[0] : LineBox(lines_[0]);
    for (uint8_t i = 0; i < boxCount_; ++i)
        all.Include(boxes_[i]);
    for (uint8_t i = 0; i < lineCount_; ++i)
        all.Include(LineBox(lines_[i]));
    boxes_[0] = all;
    boxCount_ = 1;
    lineCount_ = 0;
}

bool Ink::Meets(const Rect &area) const
{
    if (everywhere_)
        return true;
    for (uint8_t i = 0; i < boxCount_; ++i) {
        if (BoxMeets(boxes_[i], area))
            return true;
    }
    for (uint8_t i = 0; i < lineCount_; ++i) {
        if (LineMeets(lines_[i].a, lines_[i].b, area, lines_[i].margin))
            return true;
    }
    return false;
}

void Ink::Cover(std::vector<Rect> &out, int32_t piece) const
{
    for (uint8_t i = 0; i < boxCount_; ++i) {
        if (boxes_[i].Width() > 0 && boxes_[i].Height() > 0)
            out.push_back(boxes_[i]);
    }
    for (uint8_t i = 0; i < lineCount_; ++i) {
        const Line &line = lines_[i];
        const double dx = static_cast<double>(line.b.x) - line.a.x;
        const double dy = static_cast<double>(line.b.y) - line.a.y;
        // At least one piece, and the piece length counts as at least 1 so nothing divides by
        // zero. Example: dx = 100, dy = 30, piece = 40 gives ceil(100 / 40) = 3 pieces, split at t
        // = 1/3 and 2/3.
        const auto pieces = static_cast<int64_t>(
            std::max(1.0, std::ceil(std::max(std::abs(dx), std::abs(dy)) / std::max(1, piece))));
        // Each piece's box, widened by the margin and by one unit for the rounding of its ends.
        const auto at = [&](int64_t k) {
            const double t = static_cast<double>(k) / static_cast<double>(pieces);
            return Point{static_cast<int32_t>(std::lround(line.a.x + dx * t)),
                         static_cast<int32_t>(std::lround(line.a.y + dy * t))};
        };
        Point from = line.a;
        for (int64_t k = 1; k <= pieces; ++k) {
            // The last piece ends exactly at b, so rounding never leaves the far end uncovered.
            const Point to = k == pieces ? line.b : at(k);
            out.push_back(LineBox({from, to, line.margin + 1}));
            from = to;
        }
    }
}

bool operator==(const Ink &a, const Ink &b)
{
    // An everywhere ink equals only another everywhere ink, whatever its arrays hold.
    if (a.everywhere_ || b.everywhere_)
        return a.everywhere_ == b.everywhere_;
    // Only the used slots are compared, so entries beyond the counts do not matter.
    return a.boxCount_ == b.boxCount_ && a.lineCount_ == b.lineCount_
           && std::equal(a.boxes_.begin(), a.boxes_.begin() + a.boxCount_, b.boxes_.begin())
           && std::equal(a.lines_.begin(), a.lines_.begin() + a.lineCount_, b.lines_.begin());
}

bool LineMeets(Point a, Point b, const Rect &area, int32_t margin)
{
    // Clips the line's parameter range to each slab of the widened area in turn (Liang and
    // Barsky); doubles hold every coordinate of the plane exactly.
    const double left = static_cast<double>(area.left) - margin;
    const double top = static_cast<double>(area.top) - margin;
    const double right = static_cast<double>(area.right) + margin;
    const double bottom = static_cast<double>(area.bottom) + margin;
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    double enter = 0.0;
    double leave = 1.0;
    const auto clip = [&](double towards, double room) {
        // The line runs `towards` the slab's edge that lies `room` ahead of a.
        if (towards == 0.0)
            return room >= 0.0;
        // Example: a = (0,0), b = (10,0), area {20,-1,30,1}, margin 0: the left slab gives towards
        // -10 and room -20, so enter becomes 2, above leave 1, and the line misses.
        const double t = room / towards;
        if (towards < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    // Stops at the first slab that leaves the parameter range empty.
    return clip(-dx, a.x - left) && clip(dx, right - a.x) && clip(-dy, a.y - top)
           && clip(dy, bottom - a.y);
}

} // namespace norvane
