// Collecting and merging dirty rectangles.
#include "svg/namespaces/core/walk/dirtyregion.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>

#include <vector>

using TIRN::Graphics2D::MMContext2D;
using TIRN::Graphics2D::MMRegion;
using TIRN::MMS::DirtyRegion;

namespace {

const MMRegion Bounds = {0, 0, 1000, 1000};

std::vector<MMRegion> listOf(const DirtyRegion &region)
{
    std::vector<MMRegion> out;
    for (uint16_t i = 0; i < region.count(); i++)
        out.push_back(region.at(i));
    return out;
}

bool same(const MMRegion &a, const MMRegion &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

class DirtyRegionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(0, region.initialize(&context)); }
    void TearDown() override { region.deinitialize(); }
    MMContext2D context;
    DirtyRegion region;
};

TEST_F(DirtyRegionTest, MergesOnlyWhenTheUnionIsAtMostTwiceTheAreas)
{
    struct Case {
        const char *what;
        MMRegion a, b;
        std::vector<MMRegion> merged;
    };
    const Case cases[] = {
        {"overlapping, union 10 x 19 = 190 <= 400", {0, 0, 10, 10}, {0, 9, 10, 19}, {{0, 0, 10, 19}}},
        {"100 pixels apart", {0, 0, 10, 10}, {110, 0, 120, 10}, {{0, 0, 10, 10}, {110, 0, 120, 10}}},
        {"touching side by side", {0, 0, 10, 10}, {10, 0, 20, 10}, {{0, 0, 20, 10}}},
        {"diagonal neighbours, union 400 = 2 x 200", {0, 0, 10, 10}, {10, 10, 20, 20}, {{0, 0, 20, 20}}},
        {"diagonal, one pixel further", {0, 0, 10, 10}, {11, 10, 21, 20}, {{0, 0, 10, 10}, {11, 10, 21, 20}}},
    };
    for (const Case &c : cases) {
        region.clear();
        region.addRectangle(nullptr, c.a, Bounds);
        region.addRectangle(nullptr, c.b, Bounds);
        region.mergeRectangles();
        std::vector<MMRegion> got = listOf(region);
        ASSERT_EQ(c.merged.size(), got.size()) << c.what;
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_TRUE(same(c.merged[i], got[i])) << c.what << ": rectangle " << i;
    }
}

TEST_F(DirtyRegionTest, ARectangleGoesToItsBestPartner)
{
    // The first could join the second (union 210) or the third (union 220):
    // the second grows to take it, and the grown second and the third stay
    // apart (union 462 > 2 x 200).
    region.addRectangle(nullptr, {0, 0, 10, 10}, Bounds);
    region.addRectangle(nullptr, {0, 11, 10, 21}, Bounds);
    region.addRectangle(nullptr, {12, 0, 22, 10}, Bounds);
    region.mergeRectangles();
    std::vector<MMRegion> got = listOf(region);
    ASSERT_EQ(2u, got.size());
    EXPECT_TRUE(same(got[0], {0, 0, 10, 21}));
    EXPECT_TRUE(same(got[1], {12, 0, 22, 10}));
}

TEST_F(DirtyRegionTest, OneRectangleIsLeftAlone)
{
    region.addRectangle(nullptr, {5, 5, 6, 6}, Bounds);
    region.mergeRectangles();
    ASSERT_EQ(1, region.count());
    EXPECT_TRUE(same(region.at(0), {5, 5, 6, 6}));
}

TEST_F(DirtyRegionTest, ContainedOutsideAndEmptyRectanglesAreNotAdded)
{
    region.addRectangle(nullptr, {10, 10, 50, 50}, Bounds);
    region.addRectangle(nullptr, {20, 20, 30, 30}, Bounds);      // inside the first
    region.addRectangle(nullptr, {2000, 0, 2010, 10}, Bounds);   // outside the bounds
    region.addRectangle(nullptr, {60, 60, 60, 70}, Bounds);      // no width
    region.addRectangle(nullptr, {-20, -20, 5, 5}, Bounds);      // clipped to the bounds
    std::vector<MMRegion> got = listOf(region);
    ASSERT_EQ(2u, got.size());
    EXPECT_TRUE(same(got[1], {0, 0, 5, 5}));
}

TEST_F(DirtyRegionTest, HalvesOfTheWholeRangeMergeWithoutOverflow)
{
    // Each half covers more than 2^31 pixels.
    const MMRegion everything = {-32767, -32767, 32767, 32767};
    region.addRectangle(nullptr, {-32767, -32767, 0, 32767}, everything);
    region.addRectangle(nullptr, {0, -32767, 32767, 32767}, everything);
    region.mergeRectangles();
    ASSERT_EQ(1, region.count());
    EXPECT_TRUE(same(region.at(0), everything));
}

} // namespace

// Whether the rectangles are shape boxes alone, within the bounds on their far
// sides, after each sequence of additions from an emptied region.
TEST_F(DirtyRegionTest, KnowsWhenEveryRectangleIsAShapeBoxWithinTheBounds)
{
    enum Kind { Shape, Other };
    struct Addition {
        Kind kind;
        MMRegion box;
    };
    const struct {
        const char *name;
        std::vector<Addition> additions;
        bool shapeBoxesOnly;
    } Cases[] = {
        {"nothing", {}, true},
        {"shape boxes", {{Shape, {10, 10, 50, 50}}, {Shape, {100, 0, 1000, 1000}}}, true},
        {"a shape box cut short of the near sides", {{Shape, {-20, -5, 40, 40}}}, true},
        {"a shape box inside one already listed", {{Shape, {10, 10, 50, 50}}, {Shape, {20, 20, 30, 30}}}, true},
        {"a shape box cut on the right", {{Shape, {10, 10, 1001, 50}}}, false},
        {"a shape box cut at the bottom", {{Shape, {10, 10, 50, 1001}}}, false},
        {"a shape box wholly outside", {{Shape, {2000, 0, 2010, 10}}}, false},
        {"another rectangle", {{Shape, {10, 10, 50, 50}}, {Other, {60, 60, 70, 70}}}, false},
        {"another rectangle inside a shape box", {{Shape, {10, 10, 50, 50}}, {Other, {20, 20, 30, 30}}}, false},
        {"another rectangle first", {{Other, {60, 60, 70, 70}}, {Shape, {10, 10, 50, 50}}}, false},
    };
    for (const auto &c : Cases) {
        region.clear();
        EXPECT_TRUE(region.shapeBoxesOnly) << c.name;
        for (const Addition &a : c.additions) {
            if (a.kind == Shape)
                region.addShapeBox(nullptr, a.box, Bounds);
            else
                region.addRectangle(nullptr, a.box, Bounds);
        }
        EXPECT_EQ(c.shapeBoxesOnly, region.shapeBoxesOnly) << c.name;
    }
}
