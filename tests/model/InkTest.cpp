// Where an item claims to paint: never less than what it added, however much it added.
#include "model/Ink.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvane::test {
namespace {

TEST(Ink, ClaimsEveryBoxAndLineEvenPastItsCapacity)
{
    // A supertype with many subtypes adds a line for each: more than the ink keeps apart.
    Ink ink;
    std::vector<Rect> added;
    for (int32_t i = 0; i < 3 * Ink::Capacity; ++i) {
        const Point top{100 * i, 0};
        const Point bottom{100 * i, 300};
        ink.AddLine(top, bottom, 4);
        added.push_back({top.x, 150, top.x + 1, 151});
        if (i % 3 == 0) {
            const Rect box{100 * i + 40, 500, 100 * i + 60, 520};
            ink.AddBox(box);
            added.push_back(box);
        }
    }
    for (const Rect &r : added)
        EXPECT_TRUE(ink.Meets(r)) << r.left << "," << r.top;
    EXPECT_FALSE(ink.Meets({0, 1000, 50, 1050}));
    EXPECT_FALSE(ink.IsEverywhere());

    // The places a repaint covers include every one of them too.
    std::vector<Rect> cover;
    ink.Cover(cover, 32);
    for (const Rect &r : added) {
        bool covered = false;
        for (const Rect &c : cover)
            covered = covered
                      || (c.left <= r.left && r.right <= c.right && c.top <= r.top
                          && r.bottom <= c.bottom);
        EXPECT_TRUE(covered) << r.left << "," << r.top;
    }
}

TEST(Ink, LinesClaimTheirBandOnly)
{
    Ink ink;
    ink.AddLine({0, 0}, {1000, 1000}, 2);
    EXPECT_TRUE(ink.Meets({500, 500, 501, 501}));
    EXPECT_TRUE(ink.Meets({503, 500, 504, 501}));
    // Inside the line's bounding box but far off the diagonal.
    EXPECT_FALSE(ink.Meets({900, 100, 910, 110}));
}

} // namespace
} // namespace norvane::test
