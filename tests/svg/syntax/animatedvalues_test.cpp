// Animation values read with the syntax of the attribute they animate.
#include "syntax/syntax_support.h"

#include "graphics2d/path/mmpath.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <gtest/gtest.h>
#include <vector>

using namespace TIRN::XML;
using namespace vesktest;

namespace {

class AnimatedValues : public ::testing::Test
{
protected:
    void SetUp() override { rect = d.add(d.root(), ELEM_rect); }

    // An animation of type under rect; attributeName when given.
    XMLElement *animation(uint8_t type, const char *attributeName)
    {
        XMLElement *a = d.add(rect, type);
        if (attributeName) {
            Parsed name = parse(a, ATTR_attributeName, attributeName);
            EXPECT_EQ(name.status, 0);
            a->setAttribute(ATTR_attributeName, name.pair.kind, name.value);
        }
        return a;
    }

    std::vector<uint8_t> kindsOf(const Parsed &p)
    {
        const XMLAnimatedValues *v = valuePointer<XMLAnimatedValues>(p.value);
        return std::vector<uint8_t>(v->kinds, v->kinds + v->count);
    }

    SvgDocument d;
    XMLElement *rect = nullptr;
};

} // namespace

TEST_F(AnimatedValues, PostponedUntilTheDocumentIsRead)
{
    XMLElement *a = animation(ELEM_animate, "fill");
    d.doc()->immediateLoad = 0;
    Parsed p = parse(a, ATTR_values, "red; blue");
    EXPECT_EQ(p.status, TIRN::ST_DECLINED);
    release(p);
}

TEST_F(AnimatedValues, ReadWithTheTargetsSyntax)
{
    d.doc()->immediateLoad = 1;
    XMLElement *fill = animation(ELEM_animate, "fill");
    Parsed values = parse(fill, ATTR_values, " red; #00f ;none ");
    ASSERT_EQ(values.status, 0);
    EXPECT_EQ(values.pair.kind, VK_ANIMATION_VALUES);
    EXPECT_EQ(kindsOf(values), (std::vector<uint8_t>{VK_PAINT, VK_PAINT, VK_KEYWORD}));
    EXPECT_EQ(write(fill, values), "red;blue;none"); // each item as the target writes it
    release(values);
    Parsed from = parse(fill, ATTR_from, "green");
    ASSERT_EQ(from.status, 0);
    EXPECT_EQ(valuePointer<XMLAnimatedValues>(from.value)->values[0], wordData(0xFF008000));
    release(from);
    EXPECT_EQ(rect->flags & XMLElement::F_ANIMATION_OFF, 0) << "the target is not touched";

    // A from, to or by that does not read switches the animation off; a
    // bad item of values fails with its own status.
    XMLElement *bad = animation(ELEM_animate, "fill");
    EXPECT_EQ(parse(bad, ATTR_to, "bogus").status, TIRN::ST_INVALID_VALUE);
    EXPECT_TRUE(bad->flags & XMLElement::F_ANIMATION_OFF);
    XMLElement *badList = animation(ELEM_animate, "x");
    EXPECT_EQ(parse(badList, ATTR_values, "1; x; 3").status, TIRN::ST_INVALID_VALUE);
    // Without attributeName there is nothing to animate.
    XMLElement *unnamed = animation(ELEM_animate, nullptr);
    EXPECT_EQ(parse(unnamed, ATTR_to, "1").status, TIRN::ST_INVALID_VALUE);
    EXPECT_TRUE(unnamed->flags & XMLElement::F_ANIMATION_OFF);
    // An animation switched off keeps nothing.
    Parsed nothing = parse(unnamed, ATTR_from, "1");
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.pair.kind, VK_UNDEFINED);
}

TEST_F(AnimatedValues, TransformsAndMotion)
{
    d.doc()->immediateLoad = 1;
    XMLElement *scale = animation(ELEM_animateTransform, nullptr);
    Parsed type = parse(scale, ATTR_type, "scale");
    ASSERT_EQ(type.status, 0);
    scale->setAttribute(ATTR_type, type.pair.kind, type.value);
    Parsed values = parse(scale, ATTR_values, "2; 1 3");
    ASSERT_EQ(values.status, 0);
    const XMLAnimatedValues *v = valuePointer<XMLAnimatedValues>(values.value);
    const XMLNumberList *first = valuePointer<XMLNumberList>(v->values[0]);
    ASSERT_EQ(first->count, 2u);   // a single scale is used for both axes
    EXPECT_EQ(first->numbers[1], 2 << 16);
    EXPECT_EQ(valuePointer<XMLNumberList>(v->values[1])->count, 2u);
    release(values);

    XMLElement *motion = animation(ELEM_animateMotion, nullptr);
    Parsed points = parse(motion, ATTR_values, "0,0; 10,10; 20,0");
    ASSERT_EQ(points.status, 0);
    const XMLAnimatedValues *m = valuePointer<XMLAnimatedValues>(points.value);
    ASSERT_NE(m->path, nullptr);
    EXPECT_EQ(m->path->getNumberOfSegments(), 3u);
    EXPECT_EQ(m->path->getSegmentParam(2, 0), 20 << 16);
    release(points);
    EXPECT_EQ(parse(motion, ATTR_values, "0,0; 10").status, TIRN::ST_INVALID_VALUE);
}

TEST_F(AnimatedValues, AReferencedTargetMustExist)
{
    d.doc()->immediateLoad = 1;
    XMLElement *a = animation(ELEM_animate, "fill");
    Parsed href = parse(a, ATTR_xlink_href, "#later");
    ASSERT_EQ(href.status, 0);
    a->setAttribute(ATTR_xlink_href, href.pair.kind, href.value);
    EXPECT_EQ(parse(a, ATTR_to, "red").status, TIRN::ST_INVALID_VALUE);   // unbound: no element yet

    XMLElement *b = animation(ELEM_animate, "fill");
    b->setAttribute(ATTR_xlink_href, href.pair.kind, href.value);
    XMLElement *target = d.add(d.root(), ELEM_circle);
    Parsed id = parse(target, ATTR_id, "later");
    target->setAttribute(ATTR_id, id.pair.kind, id.value);
    Parsed to = parse(b, ATTR_to, "red");
    EXPECT_EQ(to.status, 0);
    release(to);
}
