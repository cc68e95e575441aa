// What a host that schedules its own paints asks of the player: the changed
// rectangles of a dirty redraw measured without drawing, a draw within the clip
// over what is there, and whether the document changed or is animated.
#include "host/screen_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgchanges.h"
#include "svg/namespaces/core/host/playerwalk.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/udom/noderef.h"
#include "svg/udom/svgelement.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

using TIRN::Graphics2D::MMRegion;
using vesktest::Screen;

namespace {

const char *kTwoRects = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <rect id="a" x="0" y="0" width="10" height="10" fill="#ff0000"/>
  <rect id="b" x="30" y="30" width="10" height="10" fill="#0000ff"/>
</svg>)svg";

std::vector<MMRegion> measure(MMGPlayer *player, MMGChanges *outcome)
{
    std::vector<MMRegion> regions;
    *outcome = MMG_measureChanges(player, [](void *data, const MMRegion &r) {
        static_cast<std::vector<MMRegion> *>(data)->push_back(r);
    }, &regions);
    return regions;
}

bool covers(const std::vector<MMRegion> &regions, int x, int y)
{
    for (const MMRegion &r : regions) {
        if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2)
            return true;
    }
    return false;
}

} // namespace

TEST(HostChanges, AMovedElementsOldAndNewBoxesAreMeasuredAndNothingIsPainted)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kTwoRects), 0);
    EXPECT_FALSE(MMG_isChanged(screen.doc()));
    {
        const auto a = NodeRef<SVGElement>::of(screen.byId("a"));
        unsigned int error = 0;
        a->setFloatTrait("x", 15 << 16, error);
        ASSERT_EQ(error, 0u);
    }
    EXPECT_TRUE(MMG_isChanged(screen.doc()));
    memset(screen.pixels.data(), 0, screen.pixels.size() * 4);
    MMGChanges outcome = MMG_CHANGES_NOT_READY;
    const std::vector<MMRegion> regions = measure(screen.player, &outcome);
    ASSERT_EQ(outcome, MMG_CHANGES_MEASURED);
    EXPECT_TRUE(covers(regions, 5, 5)) << "the old box";
    EXPECT_TRUE(covers(regions, 20, 5)) << "the new box";
    EXPECT_FALSE(covers(regions, 35, 35)) << "the unchanged element";
    EXPECT_EQ(screen.pixel(20, 5), 0u) << "a measure paints nothing";
    // The walk's modes are what they were before it.
    TIRN::MMS::Renderer *renderer = playerRenderer(screen.player);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->collecting, 0);
    EXPECT_EQ(renderer->measuring, 0);
    EXPECT_EQ(renderer->cycling, 0);
    EXPECT_EQ(screen.context.boundsOnly, 0);
}

TEST(HostChanges, AMarkedRootIsItsDrawnBoxOrUnmeasuredBeforeItsFirstDraw)
{
    Screen drawn(40, 40);
    ASSERT_EQ(drawn.load(kTwoRects), 0);
    MMG_markRoot(drawn.doc());
    EXPECT_TRUE(MMG_isRootMarked(drawn.doc()));
    MMGChanges outcome = MMG_CHANGES_NOT_READY;
    const std::vector<MMRegion> regions = measure(drawn.player, &outcome);
    ASSERT_EQ(outcome, MMG_CHANGES_MEASURED);
    EXPECT_TRUE(covers(regions, 0, 0));
    EXPECT_TRUE(covers(regions, 39, 39));

    Screen unseen(40, 40, false);
    ASSERT_EQ(unseen.load(kTwoRects), 0);
    MMG_updatePixmap(unseen.player, &unseen.pixmap);
    MMG_markRoot(unseen.doc());
    measure(unseen.player, &outcome);
    EXPECT_EQ(outcome, MMG_CHANGES_UNMEASURED);
}

TEST(HostChanges, DrawingOverLeavesThePixelsOutsideTheShapesAsTheyWere)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kTwoRects), 0);
    for (uint32_t &p : screen.pixels)
        p = 0xFF00FF00u;
    EXPECT_EQ(MMG_drawOver(screen.player), 0);
    EXPECT_EQ(screen.pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(screen.pixel(35, 35), 0xFF0000FFu);
    EXPECT_EQ(screen.pixel(20, 20), 0xFF00FF00u) << "nothing is cleared first";
    EXPECT_EQ(MMG_drawOver(nullptr), MMG_NO_PLAYER);
    MMGChanges outcome = MMG_CHANGES_MEASURED;
    measure(nullptr, &outcome);
    EXPECT_EQ(outcome, MMG_CHANGES_NOT_READY);
}

// A draw over walks every change and clears the elements' marks: the document is left
// unchanged too, or the host's next tick measured it again and painted it twice.
TEST(HostChanges, DrawingOverLeavesTheDocumentUnchanged)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kTwoRects), 0);
    {
        const auto a = NodeRef<SVGElement>::of(screen.byId("a"));
        unsigned int error = 0;
        a->setFloatTrait("x", 15 << 16, error);
        ASSERT_EQ(error, 0u);
    }
    ASSERT_TRUE(MMG_isChanged(screen.doc()));
    EXPECT_EQ(MMG_drawOver(screen.player), 0);
    EXPECT_EQ(screen.pixel(20, 5), 0xFFFF0000u);
    EXPECT_FALSE(MMG_isChanged(screen.doc()));
}
