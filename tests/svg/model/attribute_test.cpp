// The attribute block: get, set, remove, defaults, ownership and the change
// marking that setting and removing values cause.
#include "svg_support.h"
#include "test_allocator.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/model/xmlattribute.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <vector>

using TIRN::MMS::Document;
using TIRN::MMS::DTD;
using TIRN::MMS::Element;
using namespace TIRN::XML;
using namespace vesktest;

namespace {

std::vector<int> opcodesOf(const XMLElement *e)
{
    std::vector<int> out;
    for (const XMLAttribute *p = e->getAttributePairs(); p->opcode != DTD::None; ++p)
        out.push_back(p->opcode);
    return out;
}

// A rect under the root whose id attribute names a bound entry of key.
XMLElement *rectWithId(SvgDocument &d, const char *key, uint32_t *index)
{
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    *index = d.doc()->idMap.addId(key, 0);
    d.doc()->idMap.bind(*index, rect, XMLIdmapEntry::ELEMENT);
    EXPECT_EQ(rect->setAttribute(ATTR_id, VK_KEY_INDEX, wordData(*index)), 0);
    return rect;
}

uint32_t wordOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttrData *v = e->getAttribute(opcode);
    return v ? valueWord(*v) : 0xDEADu;
}

} // namespace

TEST(AttributeBlock, RequiredAttributesComeFirstInTheirOrder)
{
    SvgDocument d;
    XMLElement *circle = d.add(d.root(), ELEM_circle);
    EXPECT_EQ(circle->getAttributeCount(), 0u);
    EXPECT_EQ(circle->getAttribute(ATTR_cx), nullptr);

    // The first value makes the block with every required attribute at its
    // default; later ones follow in the order they were first set.
    ASSERT_EQ(circle->setAttribute(ATTR_fill, VK_PAINT, wordData(0xFFFF0000)), 0);
    ASSERT_EQ(circle->setAttribute(ATTR_stroke, VK_PAINT, wordData(0xFF0000FF)), 0);
    ASSERT_EQ(circle->setAttribute(ATTR_r, VK_NUMBER, wordData(5 << 16)), 0);
    ASSERT_EQ(circle->setAttribute(ATTR_id, VK_KEY_INDEX, wordData(d.doc()->idMap.addId("c", 0))), 0);
    EXPECT_EQ(opcodesOf(circle), (std::vector<int>{ATTR_cx, ATTR_cy, ATTR_r, ATTR_fill, ATTR_stroke, ATTR_id}));
    EXPECT_EQ(wordOf(circle, ATTR_cx), 0u);
    EXPECT_EQ(wordOf(circle, ATTR_r), 5u << 16);
    EXPECT_EQ(wordOf(circle, ATTR_stroke), 0xFF0000FFu);

    // A required attribute set first takes its own place, not the end.
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    ASSERT_EQ(rect->setAttribute(ATTR_height, VK_NUMBER, wordData(7 << 16)), 0);
    EXPECT_EQ(opcodesOf(rect), (std::vector<int>{ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_rx, ATTR_ry}));
    EXPECT_EQ(wordOf(rect, ATTR_height), 7u << 16);
}

TEST(AttributeBlock, HoldsEveryOpcodeAtOnce)
{
    // The element model does not check validity (the parser does): a block
    // may hold all 216 opcodes, more than a one-byte distance could reach.
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    for (uint32_t op = 0; op < DTD::AttributeCount; ++op)
        ASSERT_EQ(g->setAttribute(op, VK_NUMBER, wordData(op << 16)), 0);
    ASSERT_EQ(g->getAttributeCount(), (unsigned)DTD::AttributeCount);
    for (uint32_t op = 0; op < DTD::AttributeCount; ++op)
        EXPECT_EQ(wordOf(g, op), op << 16);
    for (uint32_t op = 0; op < DTD::AttributeCount; op += 2)
        g->removeAttribute(op);
    ASSERT_EQ(g->getAttributeCount(), (unsigned)DTD::AttributeCount / 2);
    for (uint32_t op = 1; op < DTD::AttributeCount; op += 2)
        EXPECT_EQ(wordOf(g, op), op << 16);
}

// The pair of op as a plain walk over the pairs finds it.
const XMLAttribute *pairByWalking(const XMLElement *e, uint32_t op)
{
    for (const XMLAttribute *p = e->getAttributePairs(); p->opcode != DTD::None; ++p)
        if (p->opcode == op)
            return p;
    return nullptr;
}

void expectLookupsMatchTheWalk(const XMLElement *e, const std::string &what)
{
    for (uint32_t op = 0; op < 256; ++op) {
        const XMLAttribute *expected = op < DTD::AttributeCount ? pairByWalking(e, op) : nullptr;
        ASSERT_EQ(e->getAttributePair(op), expected) << what << ", opcode " << op;
        const XMLAttrData *value = e->getAttribute(op);
        ASSERT_EQ(value != nullptr, expected != nullptr) << what << ", opcode " << op;
        if (value) {
            ASSERT_EQ(valueWord(*value), op << 16) << what << ", opcode " << op;
        }
    }
}

TEST(AttributeBlock, LookupsFindEachPairAtEveryBlockLength)
{
    // Blocks of every length across several rows of pairs, the opcodes in a
    // scattered order, then shrunk by removals down to no pair at all.
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    expectLookupsMatchTheWalk(g, "no block");
    // The attributes walks look up on every element come among the others,
    // some while the block is new, some once it has grown.
    std::vector<uint32_t> order;
    const uint32_t walked[] = {ATTR_z_order,         ATTR_class,         ATTR_zind_buffer,   ATTR_systemLanguage,
                               ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats, ATTR_requiredExtensions};
    for (uint32_t i = 0; order.size() < 48; ++i) {
        if (i % 6 == 1)
            order.push_back(walked[i / 6]);
        const uint32_t op = (i * 83 + 7) % DTD::AttributeCount;
        if (std::find(std::begin(walked), std::end(walked), op) == std::end(walked))
            order.push_back(op);
    }
    order.resize(48); // a count the removal step below, 7, visits whole
    for (size_t n = 0; n < order.size(); ++n) {
        ASSERT_EQ(g->setAttribute(order[n], VK_NUMBER, wordData(order[n] << 16)), 0);
        expectLookupsMatchTheWalk(g, std::to_string(n + 1) + " pairs");
    }
    for (size_t n = 0; n < order.size(); ++n) {
        const uint32_t op = order[(n * 7) % order.size()];
        g->removeAttribute(op);
        expectLookupsMatchTheWalk(g, "after removing " + std::to_string(n + 1));
    }
    EXPECT_EQ(g->getAttributeCount(), 0u);

    // Blocks made whole at once, as the parser makes them.
    for (unsigned count = 0; count < 20; ++count) {
        XMLElement *e = d.add(d.root(), ELEM_g);
        std::vector<XMLAttribute> pairs;
        std::vector<XMLAttrData> values;
        for (unsigned i = 0; i < count; ++i) {
            const uint32_t op = i % 4 == 2 ? walked[i / 4] : (i * 29 + 3) % DTD::AttributeCount;
            pairs.push_back(XMLAttribute{(uint8_t)op, VK_NUMBER});
            values.push_back(wordData(op << 16));
        }
        ASSERT_EQ(e->adoptAttributes(pairs.data(), values.data(), count), 0);
        expectLookupsMatchTheWalk(e, "adopted " + std::to_string(count));
    }
}

TEST(AttributeBlock, ChangeMarkingOfSetAndRemove)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *circle = d.add(g, ELEM_circle);
    XMLElement *svg = d.root();
    ASSERT_EQ(svg->setAttribute(ATTR_baseProfile, VK_STRING, wideString("tiny")), 0);
    ASSERT_EQ(svg->setAttribute(ATTR_xml_base, VK_STRING, narrowString("dir/")), 0);
    ASSERT_EQ(circle->setAttribute(ATTR_fill, VK_PAINT, wordData(0xFF00FF00)), 0);
    ASSERT_EQ(circle->setAttribute(ATTR_stroke, VK_PAINT, wordData(0xFF000000)), 0);

    struct Step {
        const char *what;
        XMLElement *element;
        bool remove;
        uint32_t opcode, kind;
        XMLAttrData value;
        bool marks;
    };
    const Step steps[] = {
        {"equal wide string", svg, false, ATTR_baseProfile, VK_STRING, wideString("tiny"), false},
        {"other wide string", svg, false, ATTR_baseProfile, VK_STRING, wideString("full"), true},
        {"equal narrow string", svg, false, ATTR_xml_base, VK_STRING, narrowString("dir/"), false},
        {"equal paint word", circle, false, ATTR_fill, VK_PAINT, wordData(0xFF00FF00), false},
        {"same word, other kind", circle, false, ATTR_fill, VK_KEYWORD, wordData(0xFF00FF00), true},
        {"remove a required attribute", circle, true, ATTR_cx, 0, 0, false},
        {"remove an optional attribute", circle, true, ATTR_fill, 0, 0, true},
        {"remove an absent attribute", circle, true, ATTR_opacity, 0, 0, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        clearMarks(d.root());
        d.doc()->documentFlags = 0;
        int before = d.mutations;
        if (s.remove)
            EXPECT_EQ(s.element->removeAttribute(s.opcode), 0);
        else
            EXPECT_EQ(s.element->setAttribute(s.opcode, s.kind, s.value), 0);
        EXPECT_EQ(d.mutations - before, s.marks ? 1 : 0);
        EXPECT_EQ((s.element->flags & XMLElement::F_CHANGED) != 0, s.marks);
        EXPECT_EQ((s.element->flags & XMLElement::F_REDRAW) != 0, s.marks);
        EXPECT_EQ((d.root()->flags & XMLElement::F_CHANGED) != 0, s.marks) << "ancestors";
        EXPECT_EQ((d.doc()->documentFlags & Document::DF_MUTATED) != 0, s.marks);
    }
    // The required cx went back to its default; removing fill moved stroke
    // down into its place.
    EXPECT_EQ(opcodesOf(circle), (std::vector<int>{ATTR_cx, ATTR_cy, ATTR_r, ATTR_stroke}));
    EXPECT_EQ(wordOf(circle, ATTR_stroke), 0xFF000000u);
    EXPECT_EQ(d.lastRedraw, 1);
}

TEST(AttributeBlock, RequiredAttributeRemovalRestoresTheDefault)
{
    SvgDocument d;
    XMLElement *circle = d.add(d.root(), ELEM_circle);
    ASSERT_EQ(circle->setAttribute(ATTR_cx, VK_NUMBER, wordData(9 << 16)), 0);
    circle->removeAttribute(ATTR_cx);
    XMLAttribute *pair = circle->getAttributePair(ATTR_cx);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->kind, VK_NUMBER);
    EXPECT_EQ(wordOf(circle, ATTR_cx), 0u);
}

TEST(AttributeMarking, PartsOfAParentAndPaintServers)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *text = d.add(g, ELEM_text);
    XMLElement *tspan = d.add(text, ELEM_tspan);
    XMLElement *defs = d.add(d.root(), ELEM_defs);
    XMLElement *gradient = d.add(defs, ELEM_linearGradient);
    XMLElement *stop = d.add(gradient, ELEM_stop);

    // A tspan is drawn by its text: the text is marked as if it changed,
    // and the tspan itself is marked changed.
    clearMarks(d.root());
    tspan->attributeMutation(true);
    EXPECT_EQ(text->flags & (XMLElement::F_CHANGED | XMLElement::F_REDRAW), XMLElement::F_CHANGED | XMLElement::F_REDRAW);
    EXPECT_TRUE(tspan->flags & XMLElement::F_CHANGED);
    EXPECT_TRUE(g->flags & XMLElement::F_CHANGED);
    EXPECT_EQ(d.mutations, 1);

    // A stop is part of a paint server: only the root is redrawn, nothing
    // is marked changed and the host is not told.
    clearMarks(d.root());
    d.mutations = 0;
    stop->attributeMutation(true);
    EXPECT_EQ(d.root()->flags & (XMLElement::F_CHANGED | XMLElement::F_REDRAW), XMLElement::F_REDRAW);
    EXPECT_EQ(stop->flags & (XMLElement::F_CHANGED | XMLElement::F_REDRAW), 0);
    EXPECT_EQ(gradient->flags & XMLElement::F_CHANGED, 0);
    EXPECT_EQ(defs->flags & XMLElement::F_CHANGED, 0);
    EXPECT_EQ(d.mutations, 0);

    // Without redraw only the changed bits are set.
    clearMarks(d.root());
    g->attributeMutation(false);
    EXPECT_EQ(g->flags & (XMLElement::F_CHANGED | XMLElement::F_REDRAW), XMLElement::F_CHANGED);
    EXPECT_EQ(d.lastRedraw, 0);
}

TEST(AttributeOwnership, TheElementOwnsEveryValueItIsGiven)
{
    SvgDocument d;
    XMLElement *path = d.add(d.root(), ELEM_path);
    // Refused opcode: the value is released, not leaked.
    EXPECT_EQ(path->setAttribute(216, VK_STRING, narrowString("x")), TIRN::ST_UNKNOWN_ATTRIBUTE);
    EXPECT_EQ(path->setAttribute(0xFF, VK_NUMBER_LIST, pointerData(createNumberList(3))), TIRN::ST_UNKNOWN_ATTRIBUTE);

    // Replacing owned values releases the old ones (the sanitizer's leak
    // check sees any that is not).
    TIRN::Graphics2D::MMPath *shape = createPath(4, 2);
    ASSERT_EQ(path->setAttribute(ATTR_d, VK_PATH, pointerData(shape)), 0);
    // The very same path again is no change, and must not be freed under
    // the element.
    int before = d.mutations;
    ASSERT_EQ(path->setAttribute(ATTR_d, VK_PATH, pointerData(shape)), 0);
    EXPECT_EQ(d.mutations, before);
    EXPECT_EQ(shape->pointCount, 0u);
    ASSERT_EQ(path->setAttribute(ATTR_d, VK_PATH, pointerData(createPath(4, 2))), 0);
    EXPECT_EQ(d.mutations, before + 1);

    XMLBeginEndList *list = createBeginEndList(1, 2);
    ASSERT_NE(list, nullptr);
    list->eventTimes[0].name = valuePointer<char>(narrowString("custom"));
    ASSERT_EQ(path->setAttribute(ATTR_begin, VK_BEGIN_END, pointerData(list)), 0);

    XMLAnimatedValues *values = createAnimatedValues(2);
    ASSERT_NE(values, nullptr);
    values->kinds[0] = VK_STRING;
    values->values[0] = wideString("a");
    values->kinds[1] = VK_MATRIX;
    values->values[1] = pointerData(createMatrix(TIRN::Graphics2D::MMMatrix2D::identity()));
    values->path = createPath(1, 1);
    ASSERT_EQ(path->setAttribute(ATTR_values, VK_ANIMATION_VALUES, pointerData(values)), 0);

    // Equal matrices and number lists compare by content.
    TIRN::Graphics2D::MMMatrix2D m = TIRN::Graphics2D::MMMatrix2D::identity();
    ASSERT_EQ(path->setAttribute(ATTR_transform, VK_MATRIX, pointerData(createMatrix(m))), 0);
    before = d.mutations;
    ASSERT_EQ(path->setAttribute(ATTR_transform, VK_MATRIX, pointerData(createMatrix(m))), 0);
    EXPECT_EQ(d.mutations, before);
    m.e = 1;
    ASSERT_EQ(path->setAttribute(ATTR_transform, VK_MATRIX, pointerData(createMatrix(m))), 0);
    EXPECT_EQ(d.mutations, before + 1);
}

TEST(AttributeOwnership, OutOfMemoryLeavesTheBlockAndReleasesTheValue)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    ASSERT_EQ(rect->setAttribute(ATTR_fill, VK_PAINT, wordData(0xFF112233)), 0);
    XMLAttrData *blockBefore = rect->attributes;
    {
        TestAllocator allocator;
        XMLAttrData title = wideString("t");
        size_t live = allocator.liveBlocks();
        allocator.failAfter(0);
        EXPECT_EQ(rect->setAttribute(ATTR_xml_lang, VK_STRING, title), XML_ATTR_NO_MEMORY);
        EXPECT_EQ(allocator.liveBlocks(), live - 1) << "the refused value is released";
        allocator.allowAll();
    }
    EXPECT_EQ(rect->attributes, blockBefore);
    EXPECT_EQ(rect->getAttributeCount(), 7u);
    EXPECT_EQ(wordOf(rect, ATTR_fill), 0xFF112233u);
    EXPECT_EQ(rect->getAttribute(ATTR_xml_lang), nullptr);
}

TEST(AttributeIds, ResettingAnIdRebindsItsKeyEntry)
{
    SvgDocument d;
    uint32_t index;
    XMLElement *rect = rectWithId(d, "r1", &index);
    XMLIdmap &ids = d.doc()->idMap;

    // Something unbinds the entry (the id went away); setting the same id
    // again attaches it to the element once more.
    ids.getEntry(index)->kind = XMLIdmapEntry::UNBOUND;
    ids.getEntry(index)->object = nullptr;
    int before = d.mutations;
    ASSERT_EQ(rect->setAttribute(ATTR_id, VK_KEY_INDEX, wordData(index)), 0);
    EXPECT_EQ(d.mutations, before);
    EXPECT_EQ(ids.getEntry(index)->kind, XMLIdmapEntry::ELEMENT);
    EXPECT_EQ(ids.getEntry(index)->object, rect);

    // Removing the id unbinds it.
    rect->removeAttribute(ATTR_id);
    EXPECT_EQ(ids.getEntry(index)->kind, XMLIdmapEntry::UNBOUND);
    EXPECT_EQ(ids.getEntry(index)->object, nullptr);
    // A stored index beyond the table is ignored.
    ASSERT_EQ(rect->setAttribute(ATTR_id, VK_KEY_INDEX, wordData(1234)), 0);
    rect->removeAttribute(ATTR_id);
}

TEST(AttributeIds, DestroyingAnElementUnbindsItsId)
{
    SvgDocument d;
    uint32_t index;
    XMLElement *rect = rectWithId(d, "gone", &index);
    XMLIdmap &ids = d.doc()->idMap;
    ASSERT_EQ(d.root()->removeChild(rect), 0);
    Element::destroy(rect);
    EXPECT_EQ(ids.getEntry(index)->object, nullptr);
    EXPECT_EQ(ids.getEntry(index)->kind, XMLIdmapEntry::UNBOUND);
}
