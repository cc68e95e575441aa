// Interpolators of animated values: numbers with percentages, additive and
// accumulate; colours channel by channel; number lists element by element;
// transform parameters composed into matrices; and the table by value kind.
#include "test_allocator.h"

#include "graphics2d/math/mmmatrix.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"
#include "svg/namespaces/svgext/animation/interpolators.h"

#include <gtest/gtest.h>
#include <math.h>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;

namespace {

const MMFixed kOne = 0x10000;

MMFixed fx(double v)
{
    return (MMFixed)lround(v * 65536.0);
}

uint32_t percent(int p)
{
    return ((uint32_t)p << 16) | UNIT_PERCENT | UNIT_FLAG;
}

// A context over a 240 x 320 viewport at (10, 20), accumulating value k
// times when the flags ask for it.
AnimationValueContext context(uint32_t flags = 0, uint32_t k = 0, uint32_t kind = VK_UNDEFINED,
                              XMLAttrData value = 0)
{
    AnimationValueContext c = {};
    c.flags = flags;
    c.completedIterations = k;
    c.accumulateKind = kind;
    c.accumulateValue = value;
    c.viewport[0] = fx(10);
    c.viewport[1] = fx(20);
    c.viewport[2] = fx(240);
    c.viewport[3] = fx(320);
    return c;
}

struct NumberCase {
    const char *what;
    int mode;
    uint32_t flags;
    uint32_t completed;
    uint32_t accumulated;
    uint8_t attributeFlags;
    uint32_t underlying;
    uint32_t from, to;
    MMFixed f;
    MMFixed expected;
};

TEST(AnimateNumber, InterpolatesAddsAndAccumulates)
{
    const uint32_t H = DTD::AF_HORIZONTAL_LENGTH, X = DTD::AF_HORIZONTAL_COORDINATE, Y = DTD::AF_VERTICAL_COORDINATE;
    const uint32_t ADD = ANIM_ADDITIVE_SUM, ACC = ANIM_ACCUMULATE_SUM;
    const NumberCase cases[] = {
        {"a quarter of the way from 0 to 100", INTERPOLATE, 0, 0, 0, 0, 0, 0, (uint32_t)fx(100), kOne / 4, fx(25)},
        {"downwards", INTERPOLATE, 0, 0, 0, 0, 0, (uint32_t)fx(100), 0, kOne / 4, fx(75)},
        {"negative values", INTERPOLATE, 0, 0, 0, 0, 0, (uint32_t)fx(-10), (uint32_t)fx(10), kOne / 2, 0},
        {"set takes from", SET_FROM, 0, 0, 0, 0, 0, (uint32_t)fx(7), (uint32_t)fx(100), kOne / 2, fx(7)},
        {"a by value becomes the end value", ADD_VALUES, 0, 0, 0, 0, 0, (uint32_t)fx(5), (uint32_t)fx(10), 0,
         fx(15)},
        {"third iteration of by 10 begins at 25", INTERPOLATE, ACC, 2, (uint32_t)fx(10), 0, 0, (uint32_t)fx(5),
         (uint32_t)fx(15), 0, fx(25)},
        {"third iteration of by 10 ends at 35", INTERPOLATE, ACC, 2, (uint32_t)fx(10), 0, 0, (uint32_t)fx(5),
         (uint32_t)fx(15), kOne, fx(35)},
        {"accumulate needs the flag", INTERPOLATE, 0, 2, (uint32_t)fx(10), 0, 0, (uint32_t)fx(5),
         (uint32_t)fx(15), 0, fx(5)},
        {"the end value is not accumulated into itself", ADD_VALUES, ACC, 2, (uint32_t)fx(10), 0, 0,
         (uint32_t)fx(5), (uint32_t)fx(10), 0, fx(15)},
        {"additive starts at the width", INTERPOLATE, ADD, 0, 0, 0, (uint32_t)fx(50), 0, (uint32_t)fx(10), 0,
         fx(50)},
        {"additive ends at width plus 10", INTERPOLATE, ADD, 0, 0, 0, (uint32_t)fx(50), 0, (uint32_t)fx(10), kOne,
         fx(60)},
        {"additive set", SET_FROM, ADD, 0, 0, 0, (uint32_t)fx(50), (uint32_t)fx(3), 0, 0, fx(53)},
        {"50% of a 240 wide viewport", SET_FROM, 0, 0, 0, (uint8_t)H, 0, percent(50), 0, 0, fx(120)},
        {"a percentage x starts at the viewport's x", SET_FROM, 0, 0, 0, (uint8_t)X, 0, percent(50), 0, 0,
         fx(130)},
        {"a percentage y uses the height", INTERPOLATE, 0, 0, 0, (uint8_t)Y, 0, percent(0), percent(100), kOne / 2,
         fx(20 + 160)},
        {"a percentage on an attribute without a measure stays raw", SET_FROM, 0, 0, 0, 0, 0, percent(50), 0, 0,
         fx(50) | (MMFixed)UNIT_PERCENT},
        {"the result is a plain number", SET_FROM, 0, 0, 0, 0, 0, (uint32_t)fx(2) | UNIT_FLAG, 0, 0, fx(2)},
        {"sums past the range wrap without fault", ADD_VALUES, 0, 0, 0, 0, 0, 0x7FFF0000u, 0x7FFF0000u, 0,
         (MMFixed)0xFFFE0000u},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.what);
        AnimationValueContext ctx = context(c.flags, c.completed, VK_NUMBER, wordData(c.accumulated));
        ctx.attributeFlags = c.attributeFlags;
        XMLAttrData out = wordData(c.underlying);
        animateNumber(&ctx, c.mode, &out, wordData(c.from), wordData(c.to), c.f);
        EXPECT_EQ(c.expected, valueNumber(out));
    }
}

TEST(AnimateNumber, AccumulatesOnlyAValueOfItsOwnKind)
{
    AnimationValueContext ctx = context(ANIM_ACCUMULATE_SUM, 3, VK_UNDEFINED, wordData((uint32_t)fx(10)));
    for (uint32_t kind : {VK_NUMBER, VK_TIME, VK_PAINT, VK_KEYWORD}) {
        ctx.accumulateKind = kind;
        XMLAttrData out = 0;
        animateNumber(&ctx, SET_FROM, &out, wordData((uint32_t)fx(1)), 0, 0);
        bool numeric = kind == VK_NUMBER || kind == VK_TIME;
        EXPECT_EQ(numeric ? fx(31) : fx(1), valueNumber(out)) << "kind " << kind;
    }
}

struct ColourCase {
    const char *what;
    int mode;
    uint32_t flags;
    uint32_t completed;
    uint32_t accumulated;
    uint32_t underlying;
    uint32_t from, to;
    MMFixed f;
    uint32_t expected;
};

TEST(AnimateColor, BlendsEachChannel)
{
    const uint32_t ADD = ANIM_ADDITIVE_SUM, ACC = ANIM_ACCUMULATE_SUM;
    const ColourCase cases[] = {
        {"blue to green halfway", INTERPOLATE, 0, 0, 0, 0, 0xFF0000FF, 0xFF00FF00, kOne / 2, 0xFF007F7F},
        {"at the start", INTERPOLATE, 0, 0, 0, 0, 0xFF0000FF, 0xFF00FF00, 0, 0xFF0000FF},
        {"at the end", INTERPOLATE, 0, 0, 0, 0, 0xFF0000FF, 0xFF00FF00, kOne, 0xFF00FF00},
        {"just before the end takes to", INTERPOLATE, 0, 0, 0, 0, 0xFF000000, 0xFFFFFFFF, 0xFF56, 0xFFFFFFFF},
        {"before that not yet", INTERPOLATE, 0, 0, 0, 0, 0xFF000000, 0xFFFFFFFF, 0xFF00, 0xFFFEFEFE},
        {"alpha is always opaque", INTERPOLATE, 0, 0, 0, 0, 0xFF102030, 0xFF102030, kOne / 3, 0xFF102030},
        {"set takes from", SET_FROM, 0, 0, 0, 0, 0xFF123456, 0xFF000000, 0, 0xFF123456},
        {"a by colour is added", ADD_VALUES, 0, 0, 0, 0, 0xFF102030, 0xFF010203, 0, 0xFF112233},
        {"a by colour past white stays white", ADD_VALUES, 0, 0, 0, 0, 0xFFF0F0F0, 0xFF202020, 0, 0xFFFFFFFF},
        {"additive adds the underlying colour", SET_FROM, ADD, 0, 0, 0xFF010101, 0xFF102030, 0, 0, 0xFF112131},
        {"additive past white stays white", SET_FROM, ADD, 0, 0, 0xFF808080, 0xFF808080, 0, 0, 0xFFFFFFFF},
        {"accumulate adds each completed iteration", SET_FROM, ACC, 2, 0xFF010203, 0, 0xFF000000, 0, 0,
         0xFF020406},
        {"accumulate many iterations stays white", SET_FROM, ACC, 0xFFFF, 0xFF606060, 0, 0xFF000000, 0, 0,
         0xFFFFFFFF},
        {"none is not blended before the end", INTERPOLATE, 0, 0, 0, 0, 0xFF000000, PAINT_NONE, kOne / 2,
         0xFF000000},
        {"and is taken at the end", INTERPOLATE, 0, 0, 0, 0, 0xFF000000, PAINT_NONE, kOne, PAINT_NONE},
        {"an additive underlying none adds nothing", SET_FROM, ADD, 0, 0, PAINT_NONE, 0xFF102030, 0, 0,
         0xFF102030},
    };
    for (const ColourCase &c : cases) {
        SCOPED_TRACE(c.what);
        AnimationValueContext ctx = context(c.flags, c.completed, VK_PAINT, wordData(c.accumulated));
        XMLAttrData out = wordData(c.underlying);
        animateColor(&ctx, c.mode, &out, wordData(c.from), wordData(c.to), c.f);
        EXPECT_EQ(c.expected, valueWord(out)) << std::hex << valueWord(out);
    }
}

// An owned number list, released with the test.
struct List {
    XMLNumberList *list;
    explicit List(std::vector<double> values) : list(createNumberList((uint32_t)values.size()))
    {
        for (size_t i = 0; i < values.size(); ++i)
            list->numbers[i] = fx(values[i]);
    }
    ~List() { releaseValue(VK_NUMBER_LIST, pointerData(list)); }
    XMLAttrData data() const { return pointerData(list); }
};

std::vector<double> numbersOf(XMLAttrData value)
{
    const XMLNumberList *list = valuePointer<XMLNumberList>(value);
    std::vector<double> numbers;
    for (uint32_t i = 0; list && i < list->count; ++i)
        numbers.push_back(list->numbers[i] / 65536.0);
    return numbers;
}

TEST(AnimateNumberList, ElementByElement)
{
    struct Case {
        const char *what;
        int mode;
        uint32_t flags;
        uint32_t completed;
        std::vector<double> accumulated, underlying, from, to;
        MMFixed f;
        std::vector<double> expected;
        uint32_t owns;
    };
    const uint32_t ADD = ANIM_ADDITIVE_SUM, ACC = ANIM_ACCUMULATE_SUM;
    const Case cases[] = {
        {"halfway", INTERPOLATE, 0, 0, {}, {}, {0, 10, -4}, {10, 30, 4}, kOne / 2, {5, 20, 0}, ANIM_OWNS_VALUE},
        {"set copies from", SET_FROM, 0, 0, {}, {}, {1, 2}, {}, 0, {1, 2}, ANIM_OWNS_VALUE},
        {"a by list is added", ADD_VALUES, 0, 0, {}, {}, {1, 2}, {10, 20}, 0, {11, 22}, ANIM_OWNS_BY_END},
        {"additive starts from the underlying list", INTERPOLATE, ADD, 0, {}, {100, 200}, {0, 0}, {10, 20},
         kOne / 2, {105, 210}, ANIM_OWNS_VALUE},
        {"accumulate over the shorter length", SET_FROM, ACC, 2, {1}, {}, {0, 0}, {}, 0, {2, 0}, ANIM_OWNS_VALUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        List accumulated(c.accumulated), underlying(c.underlying), from(c.from), to(c.to);
        AnimationValueContext ctx = context(c.flags, c.completed, VK_NUMBER_LIST, accumulated.data());
        ctx.outKind = VK_NUMBER_LIST;
        XMLAttrData out = underlying.data();
        animateNumberList(&ctx, c.mode, &out, from.data(), to.data(), c.f);
        EXPECT_EQ(c.expected, numbersOf(out));
        EXPECT_EQ(c.owns, ctx.flags & (ANIM_OWNS_VALUE | ANIM_OWNS_BY_END));
        releaseValue(VK_NUMBER_LIST, out);
    }
}

TEST(AnimateNumberList, UnequalListsJumpAtTheEnd)
{
    List two({1, 2}), three({1, 2, 3});
    struct Case {
        const char *what;
        uint32_t flags;
        const List &underlying, &from, &to;
        MMFixed f;
        const List &expected;
    };
    const Case cases[] = {
        {"from before the end", 0, two, two, three, kOne - 1, two},
        {"to at the end", 0, two, two, three, kOne, three},
        {"an additive underlying list of another length", ANIM_ADDITIVE_SUM, three, two, two, kOne / 2, two},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnimationValueContext ctx = context(c.flags);
        ctx.outKind = VK_NUMBER_LIST;
        XMLAttrData out = c.underlying.data();
        animateNumberList(&ctx, INTERPOLATE, &out, c.from.data(), c.to.data(), c.f);
        EXPECT_EQ(c.expected.data(), out);
        EXPECT_EQ(0u, ctx.flags & ANIM_OWNS_VALUE);
    }
}

TEST(AnimateNumberList, OutOfMemorySwitchesTheAnimationOff)
{
    List from({1, 2}), to({3, 4});
    uint32_t documentFlags = 0;
    AnimationValueContext ctx = context();
    ctx.documentFlags = &documentFlags;
    XMLAttrData out = wordData(77);
    {
        vesktest::TestAllocator allocator;
        allocator.failAfter(0);
        animateNumberList(&ctx, INTERPOLATE, &out, from.data(), to.data(), kOne / 2);
        allocator.allowAll();
    }
    EXPECT_EQ(wordData(77), out);
    EXPECT_EQ((uint32_t)DocumentFlags::DF_OUT_OF_MEMORY, documentFlags);
    EXPECT_TRUE(ctx.flags & ANIM_SWITCHED_OFF);
}

MMMatrix2D matrixOf(XMLAttrData value)
{
    return *valuePointer<MMMatrix2D>(value);
}

TEST(AnimateTransform, ComposesTheParametersOntoAMatrix)
{
    List origin({0, 0}), target({10, 20}), angle({90});
    uint32_t documentFlags = DocumentFlags::DF_APPLYING_TRANSFORM | DocumentFlags::DF_FIRST_TRANSFORM;
    AnimationValueContext ctx = context();
    ctx.documentFlags = &documentFlags;
    ctx.transformType = MMMatrix2D::TRANSLATE;

    // The first transform animation of the walk starts from the identity
    // even over a matrix, and without additive stops the composition.
    MMMatrix2D own = MMMatrix2D::identity();
    own.scale(fx(2), fx(2));
    ctx.outKind = VK_MATRIX;
    XMLAttrData out = pointerData(&own);
    animateTransform(&ctx, INTERPOLATE, &out, origin.data(), target.data(), kOne / 2);
    MMMatrix2D expected = MMMatrix2D::identity();
    expected.translate(fx(5), fx(10));
    EXPECT_EQ(expected, matrixOf(out));
    EXPECT_TRUE(ctx.flags & ANIM_OWNS_VALUE);
    EXPECT_EQ((uint32_t)DocumentFlags::DF_FIRST_TRANSFORM, documentFlags);
    releaseValue(VK_MATRIX, out);

    // Later, additive "sum" composes onto the matrix so far and lets the
    // next animation compose too.
    documentFlags = DocumentFlags::DF_APPLYING_TRANSFORM;
    ctx.flags = ANIM_ADDITIVE_SUM;
    ctx.transformType = MMMatrix2D::ROTATE;
    out = pointerData(&own);
    animateTransform(&ctx, SET_FROM, &out, angle.data(), 0, 0);
    expected = own;
    MMFixed ninety[1] = {fx(90)};
    expected.compose(MMMatrix2D::ROTATE, ninety, 1);
    EXPECT_EQ(expected, matrixOf(out));
    EXPECT_EQ((uint32_t)DocumentFlags::DF_APPLYING_TRANSFORM, documentFlags);
    releaseValue(VK_MATRIX, out);

    // Outside the composition nothing changes.
    documentFlags = 0;
    out = wordData(5);
    animateTransform(&ctx, INTERPOLATE, &out, origin.data(), target.data(), kOne / 2);
    EXPECT_EQ(wordData(5), out);
}

TEST(AnimateTransform, ByParametersBecomeAnEndList)
{
    List from({1, 2}), by({10, 20});
    uint32_t documentFlags = DocumentFlags::DF_APPLYING_TRANSFORM;
    AnimationValueContext ctx = context();
    ctx.documentFlags = &documentFlags;
    XMLAttrData out = 0;
    animateTransform(&ctx, ADD_VALUES, &out, from.data(), by.data(), 0);
    EXPECT_EQ((std::vector<double>{11, 22}), numbersOf(out));
    EXPECT_EQ((uint32_t)ANIM_OWNS_BY_END, ctx.flags);
    releaseValue(VK_NUMBER_LIST, out);
}

TEST(AnimateTransform, AccumulatesTheParameters)
{
    List from({0}), to({90}), last({90});
    uint32_t documentFlags = DocumentFlags::DF_APPLYING_TRANSFORM | DocumentFlags::DF_FIRST_TRANSFORM;
    AnimationValueContext ctx = context(ANIM_ACCUMULATE_SUM, 1, VK_NUMBER_LIST, last.data());
    ctx.documentFlags = &documentFlags;
    ctx.transformType = MMMatrix2D::SCALE;
    XMLAttrData out = 0;
    animateTransform(&ctx, INTERPOLATE, &out, from.data(), to.data(), kOne / 2);
    MMMatrix2D expected = MMMatrix2D::identity();
    expected.scale(fx(135), fx(135));
    EXPECT_EQ(expected, matrixOf(out));
    releaseValue(VK_MATRIX, out);
}

TEST(AttributeAnimation, OneInterpolatorPerValueKind)
{
    const struct {
        uint32_t kind;
        Interpolator interpolator;
    } cases[] = {
        {VK_UNDEFINED, nullptr},
        {VK_KEYWORD, animateEnumerationOrString},
        {VK_STRING, animateEnumerationOrString},
        {VK_KEY_INDEX, animateEnumerationOrString},
        {VK_NUMBER, animateNumber},
        {VK_PAINT, animateColor},
        {VK_NUMBER_LIST, animateNumberList},
        {VK_STRING_LIST, animateEnumerationOrString},
        {VK_PATH, animatePath},
        {VK_OPCODE, animateEnumerationOrString},
        {VK_TIME, animateNumber},
        {VK_MATRIX, animateTransform},
        {VK_BEGIN_END, animateMotion}, // the motion entry: reached only through animateMotion
        {VK_ANIMATION_VALUES, nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.interpolator, interpolatorOf(c.kind)) << "kind " << c.kind;

    // Keywords and strings never blend: the from value all the way.
    AnimationValueContext ctx = context(ANIM_ADDITIVE_SUM);
    XMLAttrData out = wordData(1);
    animateEnumerationOrString(&ctx, INTERPOLATE, &out, wordData(3), wordData(4), kOne - 1);
    EXPECT_EQ(wordData(3), out);
}

} // namespace
