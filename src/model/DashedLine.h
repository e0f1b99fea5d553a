#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <vector>

namespace norvane {

class Surface;

// Draws a dashed line out of plain segments, for devices whose dotted pens print poorly.
class DashedLine
{
public:
    DashedLine(Surface &surface, std::vector<int32_t> pattern);

    // Also starts the pattern over with its first dash.
    void MoveTo(Point p);
    void LineTo(Point target);

private:
    bool Step(Point current);

    Surface &surface_;
    std::vector<int32_t> pattern_;
    size_t index_ = 0;
    int32_t left_ = 0;
    Point current_;
};

} // namespace norvane
