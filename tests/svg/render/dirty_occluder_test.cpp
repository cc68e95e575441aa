// Dirty rectangles under and over an opaque rectangle among the root's
// children give the pixels of a full redraw, whether the rectangle hides
// everything under it or only nearly: a redraw that passed over what it
// hides must still paint what shows through an edge, a translucent or
// non-solid fill, a turn, rounded corners, a clip or a z-order.
#include "render_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "graphics2d/scan/mmscan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using vesktest::Scene;

namespace {

struct OccluderCase {
    const char *name;
    const char *occluder; // attributes of the rectangle with id 'cover'
};

// The changed rectangle 'under' spans [10, 18) and redraws [10, 19): the
// exact cover is x 10 y 10 width 9 height 9. The root's fill-opacity is
// 0.6, so an opaque cover says fill-opacity 1.
const OccluderCase Cases[] = {
    {"exact cover", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1'"},
    {"whole canvas", "width='40' height='40' fill='#0a0' fill-opacity='1'"},
    {"a quarter pixel short on the right", "x='10' y='10' width='8.75' height='9' fill='#0a0' fill-opacity='1'"},
    {"a quarter pixel short at the top", "x='10' y='10.25' width='9' height='8.75' fill='#0a0' fill-opacity='1'"},
    {"half a pixel to the right and down", "x='10.5' y='10.5' width='9' height='9' fill='#0a0' fill-opacity='1'"},
    {"moved half a pixel", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' transform='translate(0.5 0)'"},
    {"translucent fill", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='0.5'"},
    {"nearly opaque fill", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='0.99'"},
    {"element opacity", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' opacity='0.5'"},
    {"fill none with a stroke", "x='10' y='10' width='9' height='9' fill='none' stroke='#0a0' stroke-width='3'"},
    {"gradient fill", "x='10' y='10' width='9' height='9' fill='url(#fade)'"},
    {"rotated by 90 degrees", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' transform='rotate(90 14.5 14.5)'"},
    {"rotated by 30 degrees", "x='8' y='8' width='13' height='13' fill='#0a0' fill-opacity='1' transform='rotate(30 14.5 14.5)'"},
    {"clipped", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' zind:clip='0 0 14 40'"},
    {"rounded corners", "x='10' y='10' width='9' height='9' rx='2' fill='#0a0' fill-opacity='1'"},
    {"stroked", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' stroke='#00f' stroke-width='2'"},
    {"hidden", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' visibility='hidden'"},
    {"not displayed", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' display='none'"},
    {"failed condition", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='1' requiredExtensions='urn:none'"},
    {"inherited translucency", "x='10' y='10' width='9' height='9' fill='#0a0' fill-opacity='inherit'"},
};

std::string documentWith(const char *occluder, bool lowered)
{
    // 'lowered' paints the changed rectangle above everything by its
    // z-order although it comes before the cover.
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='40' height='40'"
                       " fill-opacity='0.6'>"
                       "<defs><linearGradient id='fade'><stop offset='0' stop-color='#f00'/>"
                       "<stop offset='1' stop-color='#00f' stop-opacity='0.5'/></linearGradient></defs>"
                       "<rect width='40' height='40' fill='#123'/>"
                       "<rect id='under' x='10' y='10' width='8' height='8' fill='#f80' fill-opacity='1'") +
           (lowered ? " z-order='1'" : "") + "/><rect id='cover' " + occluder +
           "/><rect id='over' x='12' y='12' width='3' height='3' fill='#f0f' fill-opacity='1'/></svg>";
}

void checkOccluderCase(const OccluderCase &c, uint8_t antiAliasing, bool lowered)
{
    const std::string what = std::string(c.name) + (lowered ? ", changed element z-ordered" : "") +
                             ", antialiasing " + std::to_string(antiAliasing);
    Scene s(40, 40);
    s.context.style.antiAliasing = antiAliasing;
    ASSERT_EQ(0, s.load(documentWith(c.occluder, lowered))) << what;
    ASSERT_EQ(0, s.drawAll()) << what;
    // Under the cover, over it, and the cover itself turning opaque,
    // translucent and opaque again.
    expectDirtyEqualsFull(s, "under", ATTR_fill, "#08f", what);
    expectDirtyEqualsFull(s, "under", ATTR_fill, "#8f0", what);
    expectDirtyEqualsFull(s, "over", ATTR_fill, "#ff0", what);
    expectDirtyEqualsFull(s, "cover", ATTR_fill_opacity, "0.5", what);
    expectDirtyEqualsFull(s, "under", ATTR_fill, "#f08", what);
    expectDirtyEqualsFull(s, "cover", ATTR_fill_opacity, "1", what);
    expectDirtyEqualsFull(s, "under", ATTR_fill, "#0ff", what);
    expectDirtyEqualsFull(s, "cover", ATTR_fill, "#a00", what);
}

} // namespace

TEST(DirtyRedraw, EqualsAFullRedrawUnderAndOverOpaqueRectangles)
{
    for (const OccluderCase &c : Cases)
        for (uint8_t antiAliasing : {uint8_t(TIRN::Graphics2D::MM_ANTIALIAS_EXACT), uint8_t(2)})
            for (bool lowered : {false, true})
                checkOccluderCase(c, antiAliasing, lowered);
}
