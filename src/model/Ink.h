#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace norvane {

// Where one layer of an item (its lines, or the item itself) may put pixels: a few boxes and
// straight lines, each line with a margin on either side. It may claim more than is painted,
// never less. An item that cannot say claims everywhere.
class Ink
{
public:
    // Boxes and lines kept apart; beyond that the ink becomes one box around all of it.
    static constexpr int Capacity = 8;

    static Ink Everywhere();

    void AddBox(const Rect &box);
    void AddLine(Point a, Point b, int32_t margin);

    bool IsEverywhere() const { return everywhere_; }
    bool IsEmpty() const { return !everywhere_ && boxCount_ == 0 && lineCount_ == 0; }
    bool Meets(const Rect &area) const;
    // Appends rectangles that together cover every box and line, lines cut into pieces no
    // longer than `piece` units so that a long diagonal does not cover the plane between its
    // ends. Nothing for an item claiming everywhere: the caller asks IsEverywhere first.
    void Cover(std::vector<Rect> &out, int32_t piece) const;

    friend bool operator==(const Ink &, const Ink &);

private:
    // Folds everything into one box: a claim no smaller, kept in bounded space.
    void Collapse();

    struct Line
    {
        Point a;
        Point b;
        int32_t margin = 0;
        friend bool operator==(const Line &, const Line &) = default;
    };

    static Rect LineBox(const Line &line);

    std::array<Rect, Capacity> boxes_{};
    std::array<Line, Capacity> lines_{};
    uint8_t boxCount_ = 0;
    uint8_t lineCount_ = 0;
    bool everywhere_ = false;
};

// Whether the straight line from a to b passes within margin units of area.
bool LineMeets(Point a, Point b, const Rect &area, int32_t margin);

inline bool BoxMeets(const Rect &box, const Rect &area)
{
    return box.left < area.right && area.left < box.right && box.top < area.bottom
           && area.top < box.bottom;
}

} // namespace norvane
