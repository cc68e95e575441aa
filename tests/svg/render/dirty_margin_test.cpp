// A stored box is one pixel wider on its far sides than what was drawn. A
// redraw whose rectangles are all boxes of shapes painting straight onto the
// target leaves that last column and row as they are, and passes over the
// drawing of unchanged shapes that only reach into it; the pixels must still
// be those of a full redraw. Neighbours end, begin or stroke within that
// pixel at every quarter-pixel alignment, painted by colours and by
// gradients; shapes with a buffer of their own
// (which composites its whole box, effects spreading into the margin) and
// changed groups keep the margins.
#include "render_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "graphics2d/scan/mmscan.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using vesktest::Scene;

namespace {

struct Change {
    uint32_t opcode;
    const char *value;
};

struct MarginCase {
    const char *name;
    const char *body; // inside the root, over a background; the changed element has id 'm'
    std::vector<Change> changes;
};

// Stacked bars whose stored margins reach into each other: the middle one
// changes. Each '@' stands for the quarter-pixel offset of a run, which
// moves the neighbours against the changed shape.
const char *const Stack = "<rect x='3' y='4' width='30' height='6.6' fill='#0a0' stroke='#004' stroke-width='0.5' "
                          "transform='translate(@ @)'/>"
                          "<line x1='2' y1='11.2' x2='40' y2='11.2' stroke='#ff0' stroke-width='0.4' "
                          "transform='translate(0 @)'/>"
                          "<rect id='m' x='3' y='11.6' width='30.4' height='6' rx='1.5' fill='#f80' stroke='#400'/>"
                          "<rect x='3' y='18.9' width='30' height='6' fill='#08f' fill-opacity='0.7' "
                          "transform='translate(@ @)'/>"
                          "<circle cx='34' cy='14.5' r='2.2' fill='#f0f' transform='translate(@ 0)'/>";

// The same bars painted by gradients: a neighbour that only reaches into
// the margin leaves its paint servers unresolved, one that reaches into the
// painted pixels must still be drawn with them.
const char *const GradientStack =
    "<defs><linearGradient id='across' x2='1'><stop offset='0' stop-color='#0a0'/>"
    "<stop offset='1' stop-color='#a0a' stop-opacity='0.6'/></linearGradient>"
    "<radialGradient id='round'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#08f'/>"
    "</radialGradient></defs>"
    "<rect x='3' y='4' width='30' height='6.6' fill='url(#across)' stroke='url(#round)' stroke-width='0.5' "
    "transform='translate(@ @)'/>"
    "<line x1='2' y1='11.2' x2='40' y2='11.2' stroke='url(#across)' stroke-width='0.4' transform='translate(0 @)'/>"
    "<rect id='m' x='3' y='11.6' width='30.4' height='6' rx='1.5' fill='#f80' stroke='#400'/>"
    "<rect x='3' y='18.9' width='30' height='6' fill='url(#round)' transform='translate(@ @)'/>"
    "<circle cx='34' cy='14.5' r='2.2' fill='url(#round)' transform='translate(@ 0)'/>";

const MarginCase Cases[] = {
    {"stacked bars", Stack, {{ATTR_fill, "#0ff"}, {ATTR_x, "3.5"}, {ATTR_width, "29.7"}, {ATTR_stroke_width, "2"}}},
    {"stacked bars painted by gradients",
     GradientStack,
     {{ATTR_fill, "#0ff"}, {ATTR_x, "3.5"}, {ATTR_width, "29.7"}, {ATTR_stroke_width, "2"}}},
    {"a shape reaching the far edges",
     "<rect x='20' y='20' width='9' height='9' fill='#0a0' transform='translate(@ @)'/>"
     "<rect id='m' x='28.3' y='28.6' width='30' height='30' fill='#f80' stroke='#400'/>",
     {{ATTR_fill, "#0ff"}, {ATTR_x, "27.6"}, {ATTR_y, "29.1"}}},
    {"an opaque buffer of the shape's own, moved",
     "<rect x='3' y='4' width='30' height='7.4' fill='#0a0' transform='translate(@ @)'/>"
     "<rect id='m' x='5.3' y='11.6' width='20' height='6' fill='#f80' zind:buffer='opaque'/>",
     {{ATTR_x, "4.1"}, {ATTR_y, "10.2"}, {ATTR_fill, "#0ff"}}},
    {"a blurred buffer of the shape's own",
     "<rect x='3' y='4' width='30' height='7.4' fill='#0a0' transform='translate(@ @)'/>"
     "<rect id='m' x='5.3' y='11.6' width='20' height='6' fill='#f80' zind:buffer='auto'>"
     "<zind:fx zind:fxType='blur' zind:fxData='3'/></rect>",
     {{ATTR_fill, "#0ff"}, {ATTR_x, "4.1"}}},
    {"a changed group",
     "<rect x='3' y='4' width='30' height='7.4' fill='#0a0' transform='translate(@ @)'/>"
     "<g id='m' fill='#f80'><rect x='5.3' y='11.6' width='20' height='6'/><circle cx='30' cy='14' r='3'/></g>",
     {{ATTR_fill, "#0ff"}, {ATTR_transform, "translate(0.4 0.7)"}}},
};

std::string withOffset(const char *text, const char *offset)
{
    std::string s(text);
    for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at))
        s.replace(at, 1, offset);
    return s;
}

std::string documentWith(const std::string &body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='48' height='40'>"
           "<rect width='48' height='40' fill='#123'/>" +
           body + "</svg>";
}

void checkMarginCase(const MarginCase &c, const char *offset, uint8_t antiAliasing)
{
    const std::string what = std::string(c.name) + ", offset " + offset + ", antialiasing " +
                             std::to_string(antiAliasing);
    Scene s(48, 40);
    s.context.style.antiAliasing = antiAliasing;
    ASSERT_EQ(0, s.load(documentWith(withOffset(c.body, offset)))) << what;
    ASSERT_EQ(0, s.drawAll()) << what;
    for (const Change &change : c.changes) {
        expectDirtyEqualsFull(s, "m", change.opcode, change.value, what);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

TEST(DirtyRedraw, EqualsAFullRedrawAroundTheMarginsOfShapeBoxes)
{
    for (const MarginCase &c : Cases)
        for (const char *offset : {"0", "0.25", "0.5", "0.75"})
            for (uint8_t antiAliasing : {uint8_t(TIRN::Graphics2D::MM_ANTIALIAS_EXACT), uint8_t(2)})
                checkMarginCase(c, offset, antiAliasing);
}
