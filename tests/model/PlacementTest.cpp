#include "FixedArea.h"
#include "ModelFixture.h"
#include "document/NorvaneDoc.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"

namespace norvane::test {
namespace {

using PlacementTest = ModelFixture;

TEST_F(PlacementTest, FreeSpotsFillRowsLeftToRight)
{
    NorvaneDoc doc;
    const FixedArea view(doc, {200, 100, 500, 400}); // shrunk: (225, 125, 475, 375)
    std::vector<Point> placed;
    for (int i = 0; i < 4; ++i) {
        auto *e = doc.Add(std::make_unique<Entity>(&doc));
        e->x = e->y = -1;
        e->PlaceAtFreeSpot(view);
        placed.push_back({e->x, e->y});
    }
    EXPECT_EQ(placed, (std::vector<Point>{{225, 125}, {325, 125}, {425, 125}, {225, 185}}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PlacementTest, StepDependsOnTheItemType)
{
    struct Case
    {
        std::unique_ptr<DiagramObject> item;
        int32_t x;
    };
    Case cases[] = {
        {std::make_unique<Label>(), 25 + 160},
        {std::make_unique<DesignJustification>(), 25 + 34},
        {std::make_unique<Entity>(), 25 + 100},
    };
    for (Case &c : cases) {
        NorvaneDoc doc;
        auto *blocker = doc.Add(std::make_unique<Entity>());
        blocker->x = blocker->y = 25;
        const FixedArea view(doc, {0, 0, 1000, 1000});
        c.item->PlaceAtFreeSpot(view);
        EXPECT_EQ(c.item->x, c.x);
        EXPECT_EQ(c.item->y, 25);
    }
}

TEST_F(PlacementTest, IdentifiersCountFromZeroAndLoadedOnesRaiseTheCounter)
{
    Entity first;
    Entity second;
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(second.id, 1);
    ResetNextObjectId(41);
    RaiseNextObjectId(41);
    EXPECT_EQ(NextObjectId(), 42);
    RaiseNextObjectId(7);
    EXPECT_EQ(NextObjectId(), 42);
}

} // namespace
} // namespace norvane::test
