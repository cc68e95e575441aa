// The kinds of walk: each kind's row (walk/walkkind.h) walked over one
// document, checking what the row promises: whether pixels are painted,
// whether a changed element's box is recorded, whether its change marks are
// cleared, whether stale event targets are listed, and that the mode bytes
// and document flags the kind set are back as they were afterwards.
#include "event_support.h"
#include "render_support.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/walk/walkkind.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace TIRN::MMS;
using namespace TIRN::MMS::DTDNumbers;
using TIRN::XML::XMLBox;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const uint32_t Sentinel = 0x01020304u;
const XMLBox SentinelBox = {1, 1, 2, 2};

const char *const Markup = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
                             "<rect id='a' x='10' y='10' width='30' height='30' fill='green'/>"
                             "<rect id='b' x='60' y='60' width='30' height='30' fill='blue'/>"
                             "<g id='row'><rect width='10' height='10'/><rect width='20' height='10'/></g>"
                             "</svg>";

/* A drawn document whose element a is changed, with a sentinel box, on
 * pixels all set to a sentinel, its event targets stale. */
struct KindScene {
    Scene s{100, 100};
    RecordingListener listener{nullptr, "l"};
    XMLElement *a = nullptr;

    bool prepare()
    {
        if (s.load(Markup) != 0 || s.drawAll() != 0)
            return false;
        a = s.byId("a");
        Element::addEventListener(a, Event::CLICK, &listener, nullptr, 0, 0);
        if (s.set(a, ATTR_fill, "red") != 0)
            return false;
        a->flags |= XMLElement::F_CHANGED;
        a->drawnBox = SentinelBox;
        for (uint32_t &p : s.pixels)
            p = Sentinel;
        s.doc()->documentFlags |= Document::DF_TARGETS_STALE;
        s.doc()->eventTargets.count = 0;
        return true;
    }
    ~KindScene() { Element::removeEventListener(a, Event::CLICK, &listener, nullptr, 0); }

    bool painted() const
    {
        for (uint32_t p : s.pixels) {
            if (p != Sentinel)
                return true;
        }
        return false;
    }
    bool boxRecorded() const
    {
        return a->drawnBox.x1 != SentinelBox.x1 || a->drawnBox.y1 != SentinelBox.y1 ||
               a->drawnBox.x2 != SentinelBox.x2 || a->drawnBox.y2 != SentinelBox.y2;
    }
    bool marksCleared() const { return !(a->flags & XMLElement::F_CHANGED); }
    bool targetsListed() const { return s.doc()->eventTargets.count > 0; }
};

/* Runs kind the way its callers do. */
int run(KindScene &k, WalkKind kind)
{
    Renderer &r = k.s.renderer;
    TIRN::Graphics2D::MMStyle &style = k.s.context.style;
    switch (kind) {
    case WK_DIRTY_RECTANGLE:
    case WK_PAN_BAND: {
        /* The clip narrowed to a's rectangle. */
        const TIRN::Graphics2D::MMRegion whole = style.deviceClip;
        style.deviceClip = {10, 10, 40, 40};
        const int status = r.walk(kind);
        style.deviceClip = whole;
        return status;
    }
    case WK_BBOX: {
        TIRN::Graphics2D::MMFixedRegion box;
        return getBBox(&r, k.a, &box);
    }
    case WK_LONE_ELEMENT:
        r.getUpdatedCTM(k.a);
        return 0;
    case WK_BOX_LAYOUT: {
        MMDimension size = {LayoutSizeUnset, LayoutSizeUnset};
        applyLayout(&r, k.s.byId("row"), BOX_HORIZONTAL, &size);
        return 0;
    }
    default:
        return r.walk(kind);
    }
}

struct Modes {
    uint8_t collecting, measuring, boundsOnly, listingOnly, drawAll, applyingAncestors;
    uint32_t walkFlags;
};

Modes modesOf(KindScene &k)
{
    const Renderer &r = k.s.renderer;
    uint32_t walkFlags = 0;
    for (const WalkKindRow &row : aWalkKinds)
        walkFlags |= row.documentFlags;
    return {r.collecting,  r.measuring,         k.s.context.boundsOnly,
            r.listingOnly, r.drawAll,           r.applyingAncestors,
            k.s.doc()->documentFlags & walkFlags};
}

TEST(WalkKinds, TheRowsAreOnePerKindInOrderWithDistinctNames)
{
    std::set<std::string> names;
    for (int i = 0; i < WK_COUNT; i++) {
        EXPECT_EQ(i, aWalkKinds[i].kind);
        EXPECT_TRUE(names.insert(aWalkKinds[i].name).second) << aWalkKinds[i].name;
        /* A kind that reaches no pixel paints nothing. */
        if (aWalkKinds[i].boundsOnly || aWalkKinds[i].listingOnly || aWalkKinds[i].measuring) {
            EXPECT_FALSE(aWalkKinds[i].paints) << aWalkKinds[i].name;
        }
    }
}

TEST(WalkKinds, EachKindKeepsThePromisesOfItsRow)
{
    const WalkKind walked[] = {WK_FULL_DRAW,    WK_DIRTY_MEASURE, WK_DIRTY_RECTANGLE, WK_PAN_BAND,
                               WK_LIST_TARGETS, WK_LONE_ELEMENT,  WK_BBOX,            WK_BOX_LAYOUT};
    for (WalkKind kind : walked) {
        const WalkKindRow &row = aWalkKinds[kind];
        SCOPED_TRACE(row.name);
        KindScene k;
        ASSERT_TRUE(k.prepare());
        const Modes before = modesOf(k);
        EXPECT_EQ(0, run(k, kind));
        EXPECT_EQ(row.paints != 0, k.painted());
        EXPECT_EQ(row.recordsBoxes != 0, k.boxRecorded());
        EXPECT_EQ(row.clearsMarks != 0, k.marksCleared());
        EXPECT_EQ(row.listsTargets != 0, k.targetsListed());
        const Modes after = modesOf(k);
        EXPECT_EQ(before.collecting, after.collecting);
        EXPECT_EQ(before.measuring, after.measuring);
        EXPECT_EQ(before.boundsOnly, after.boundsOnly);
        EXPECT_EQ(before.listingOnly, after.listingOnly);
        EXPECT_EQ(before.drawAll, after.drawAll);
        EXPECT_EQ(before.applyingAncestors, after.applyingAncestors);
        EXPECT_EQ(before.walkFlags, after.walkFlags);
    }
}

TEST(WalkKinds, OnlyKindsThatTraverseTheTreeAreWalkedByTheRenderer)
{
    KindScene k;
    ASSERT_TRUE(k.prepare());
    for (const WalkKindRow &row : aWalkKinds) {
        if (!row.traverses) {
            EXPECT_EQ(TIRN::ST_NO_ROOT, k.s.renderer.walk(row.kind)) << row.name;
        }
    }
    EXPECT_FALSE(k.painted());
}

} // namespace
