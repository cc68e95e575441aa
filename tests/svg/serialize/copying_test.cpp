// Copying values and elements (ids suffixed, references following the copy
// only into the copied subtree) and writing subtrees as XML text.
#include "load_support.h"
#include "test_allocator.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/serialize/copying.h"
#include "svg/namespaces/core/style/classmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using TIRN::MMS::Element;
using TIRN::XML::XMLAttrData;
using TIRN::XML::XMLAttribute;
using TIRN::XML::XMLElement;
using TIRN::XML::XMLIdmapEntry;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

const char *const Head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                         "xmlns:ev='http://www.w3.org/2001/xml-events' version='1.2' baseProfile='tiny'>";

std::string document(const std::string &body)
{
    return std::string(Head) + body + "</svg>";
}

// The key a key-index attribute names, or "" when absent.
std::string keyOf(const Loader &loader, const XMLElement *e, uint32_t opcode)
{
    const XMLAttribute *pair = e->getAttributePair(opcode);
    if (!pair || pair->kind != TIRN::XML::VK_KEY_INDEX)
        return "";
    const XMLIdmapEntry *entry = loader.doc()->idMap.getEntry(TIRN::XML::valueWord(*e->getAttribute(opcode)));
    return entry ? std::string((const char *)entry->key, entry->keyLength) : "";
}

std::string written(const XMLElement *e)
{
    char *text = Element::toString(e);
    std::string s = text ? text : "(null)";
    TIRN::Graphics2D::mmFree(text);
    return s;
}

// An element's value as valueToString writes it.
std::string valueText(const XMLElement *e, const XMLAttribute &pair, const XMLAttrData *value)
{
    char buffer[4096];
    size_t length = 0;
    if (e->valueToString(&pair, value, buffer, &length, sizeof buffer) != 0)
        return "(unwritable)";
    return std::string(buffer, length);
}

// The element after e in document order inside top's subtree, or null.
XMLElement *nextInOrder(XMLElement *e, const XMLElement *top)
{
    if (e->firstChild)
        return e->firstChild;
    while (e != top && !e->nextSibling)
        e = e->parent;
    return e == top ? nullptr : e->nextSibling;
}

} // namespace

TEST(ElementCopying, IdsAreSuffixedAndReferencesFollowOnlyIntoTheCopiedSubtree)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<rect id='c' width='1'/>"
                                   "<g id='a'><rect id='b' width='10'/><use xlink:href='#b'/><use xlink:href='#c'/>"
                                   "<animate id='m' attributeName='x' begin='b.click;c.click' dur='1s'/>"
                                   "<rect id='n' nav-right='url(#b)' nav-left='url(#c)'/></g>")),
              0);
    XMLElement *a = loader.byId("a");
    ASSERT_NE(a, nullptr);
    XMLElement *copy = Element::clone(a, "_1", 2, true, a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(loader.byId("a_1"), copy);
    XMLElement *rect = copy->firstChild;
    XMLElement *useInside = rect->nextSibling;
    XMLElement *useOutside = useInside->nextSibling;
    XMLElement *animate = useOutside->nextSibling;
    XMLElement *nav = animate->nextSibling;
    EXPECT_EQ(loader.byId("b_1"), rect);
    EXPECT_EQ(keyOf(loader, useInside, ATTR_xlink_href), "b_1");
    EXPECT_EQ(keyOf(loader, useOutside, ATTR_xlink_href), "c");
    EXPECT_EQ(keyOf(loader, nav, ATTR_nav_right), "b_1");
    EXPECT_EQ(keyOf(loader, nav, ATTR_nav_left), "c");
    // The begin list's element references follow the same rule.
    const XMLAttribute *begin = animate->getAttributePair(ATTR_begin);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(valueText(animate, *begin, animate->getAttribute(ATTR_begin)), "b_1.click;c.click");
    // The source keeps its own ids.
    EXPECT_EQ(loader.byId("a"), a);
    EXPECT_EQ(loader.byId("b"), a->firstChild);
    Element::destroy(copy);
    EXPECT_EQ(loader.byId("a_1"), nullptr);
    EXPECT_EQ(loader.byId("a"), a);
}

TEST(ElementCopying, DeepCopiesKeepTheShapeAndShallowCopiesAreAlone)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<g id='A'><g id='B'><rect id='C'/></g><circle id='D'/></g><rect id='E'/>")), 0);
    XMLElement *a = loader.byId("A");
    XMLElement *copy = Element::clone(a, "'", 1, true, a);
    ASSERT_NE(copy, nullptr);
    // A'(B'(C'), D'): each copy in its place, named by its suffixed id.
    EXPECT_EQ(loader.byId("A'"), copy);
    XMLElement *b = loader.byId("B'");
    XMLElement *c = loader.byId("C'");
    XMLElement *d = loader.byId("D'");
    ASSERT_TRUE(b && c && d);
    EXPECT_EQ(copy->firstChild, b);
    EXPECT_EQ(b->firstChild, c);
    EXPECT_EQ(c->firstChild, nullptr);
    EXPECT_EQ(b->nextSibling, d);
    EXPECT_EQ(d->nextSibling, nullptr);
    EXPECT_EQ(c->type, ELEM_rect);
    EXPECT_EQ(d->type, ELEM_circle);
    EXPECT_EQ(loader.byId("E'"), nullptr); // outside the source
    XMLElement *alone = Element::clone(a, "x", 1, false, a);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->firstChild, nullptr);
    Element::destroy(copy);
    Element::destroy(alone);
}

// A list copies its row template once per row: each copy takes only the
// blocks it keeps, none made and given back on the way (a block of pairs per
// element, a joined key per suffixed id).
TEST(ElementCopying, ACopyTakesOnlyTheBlocksItKeeps)
{
    vesktest::TestAllocator allocator;
    Loader loader;
    ASSERT_EQ(loader.load(document("<g id='item' fill='#2a3d52'><rect id='bbox' x='8' width='224' height='32'/>"
                                   "<text id='label' x='22' y='26'>Entry</text>"
                                   "<set attributeName='fill' to='#4a7fb8' begin='focusin' end='focusout'/></g>")),
              0);
    XMLElement *item = loader.byId("item");
    ASSERT_NE(item, nullptr);
    const int freesBefore = allocator.frees();
    XMLElement *copy = Element::clone(item, "_1", 2, true, item);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(allocator.frees(), freesBefore);
    EXPECT_EQ(loader.byId("label_1"), copy->firstChild->nextSibling);
    Element::destroy(copy);
}

TEST(ElementCopying, ACopyJoinsTheClassOfItsSource)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<rect id='r'/>")), 0);
    TIRN::XML::XMLClassMap *map = TIRN::XML::XMLClassMap::create(loader.doc());
    XMLElement *rect = loader.byId("r");
    const std::u16string name = u"c";
    uint16_t *text = (uint16_t *)TIRN::Graphics2D::mmAlloc(4);
    text[0] = name[0];
    text[1] = 0;
    ASSERT_EQ(rect->setAttribute(ATTR_class, TIRN::XML::VK_STRING, TIRN::XML::pointerData(text)), 0);
    ASSERT_EQ(map->setValueOnElementWithClass(rect->getAttribute(ATTR_class), rect->getAttributePair(ATTR_class), rect,
                                              false),
              0);
    XMLElement *copy = Element::clone(rect, "1", 1, false, rect);
    ASSERT_NE(copy, nullptr);
    const TIRN::XML::XMLClassMapItem *item = map->getClassMapItemObject(text);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->hasElement(rect));
    EXPECT_TRUE(item->hasElement(copy));
    Element::destroy(copy);
    TIRN::XML::XMLClassMap::destroy(map);
}

// Every value of a document with each owning kind: the copy writes the same
// text and owns separate storage (each is released on its own).
TEST(ElementCopying, CopiedValuesWriteLikeTheirSourceAndOwnTheirStorage)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<g xml:base='http://h/d/' transform='matrix(1 2 3 4 5 6)'>"
                                   "<path d='M0 0L10 10Q5 5 1 1Z'/><text font-family='a, b c'>t</text>"
                                   "<polygon points='1 2 3 4'/><rect id='q' stroke-dasharray='1 2'/>"
                                   "<animate attributeName='x' begin='q.click+1s;2s;q.custom' values='1;2' dur='1s'/>"
                                   "<handler ev:event='myEvent'/></g>")),
              0);
    testing::internal::CaptureStdout(); // animation values print their old message
    int owning = 0;
    for (XMLElement *e = loader.doc()->firstChild; e; e = nextInOrder(e, loader.doc()->firstChild)) {
        const XMLAttribute *pairs = e->getAttributePairs();
        for (unsigned i = 0; i < e->getAttributeCount(); ++i) {
            const XMLAttrData value = e->attributes[i];
            const XMLAttrData copy = Element::copyAttribute(pairs[i].kind, value, e->dataTypeOf(pairs[i].opcode));
            if (pairs[i].kind == TIRN::XML::VK_ANIMATION_VALUES) {
                // A deep copy: the same values in storage of its own (animation
                // values write no text).
                const auto *from = TIRN::XML::valuePointer<const TIRN::XML::XMLAnimatedValues>(value);
                const auto *to = TIRN::XML::valuePointer<const TIRN::XML::XMLAnimatedValues>(copy);
                ASSERT_NE(to, nullptr);
                EXPECT_NE(to, from);
                ASSERT_EQ(to->count, from->count);
                for (uint32_t v = 0; v < to->count; ++v) {
                    EXPECT_EQ(to->kinds[v], from->kinds[v]);
                    if (!TIRN::XML::valueKindOwnsStorage(to->kinds[v])) {
                        EXPECT_EQ(to->values[v], from->values[v]);
                    }
                }
                TIRN::XML::releaseValue(pairs[i].kind, copy);
                continue;
            }
            if (TIRN::XML::valueKindOwnsStorage(pairs[i].kind) && value) {
                ++owning;
                EXPECT_NE(copy, value);
            }
            if (pairs[i].kind != TIRN::XML::VK_PATH) { // paths write no text
                EXPECT_EQ(valueText(e, pairs[i], &copy), valueText(e, pairs[i], &value))
                    << "attribute " << (int)pairs[i].opcode;
            }
            TIRN::XML::releaseValue(pairs[i].kind, copy);
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GE(owning, 7); // every owning kind but animation values was met
}

// With the id table full (65,535 keys, as a list of many cloned rows reaches it),
// a copy's suffixed id cannot be made: the copy goes without an id. Before, it
// kept its source's id and bound it, so that the id named the copy, and named
// nothing once the copy went.
TEST(ElementCopying, ACopyPastTheIdTablesEndHasNoIdAndLeavesItsSourcesIdAlone)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<g id='row'><rect id='cell' width='1'/></g>")), 0);
    XMLElement *row = loader.byId("row");
    ASSERT_NE(row, nullptr);
    TIRN::XML::XMLIdmap &ids = loader.doc()->idMap;
    for (uint32_t i = 0; !ids.isFull(); ++i)
        ASSERT_NE(ids.addId(("filler" + std::to_string(i)).c_str(), 0), TIRN::XML::XMLIdmap::NoIndex);
    XMLElement *copy = Element::clone(row, ".1", 2, true, row);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(keyOf(loader, copy, ATTR_id), "");
    EXPECT_EQ(keyOf(loader, copy->firstChild, ATTR_id), "");
    EXPECT_EQ(loader.byId("row"), row);
    EXPECT_EQ(loader.byId("cell"), row->firstChild);
    Element::destroy(copy);
    EXPECT_EQ(loader.byId("row"), row);
    EXPECT_EQ(loader.byId("cell"), row->firstChild);
}

TEST(ElementCopying, AddSuffixLeavesAnIndexOutsideTheTable)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<rect id='r'/>")), 0);
    uint32_t index = 0xFFFFFF;
    Element::addSuffixToId(loader.doc(), &index, "_1", 2);
    EXPECT_EQ(index, 0xFFFFFFu);
    index = loader.doc()->idMap.addId("r", 0);
    Element::addSuffixToId(loader.doc(), &index, "_9", 2);
    const XMLIdmapEntry *entry = loader.doc()->idMap.getEntry(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string((const char *)entry->key), "r_9");
}

TEST(ElementWriting, ElementsAreWrittenOneLineEachWithClosingTags)
{
    Loader loader;
    ASSERT_EQ(loader.load(document("<g id='g'><rect id='r' width='10'/></g><text id='t'>a\"b<tspan>c</tspan></text>")), 0);
    // A rect writes each of its required attributes, not only those given.
    const std::string rect = written(loader.byId("r"));
    EXPECT_EQ(rect.substr(0, 6), "<rect ");
    EXPECT_NE(rect.find(" width=\"10\""), std::string::npos);
    EXPECT_EQ(rect.substr(rect.size() - 3), "/>\n");
    EXPECT_EQ(std::count(rect.begin(), rect.end(), '\n'), 1);
    EXPECT_EQ(written(loader.byId("g")), "<g id=\"g\">\n" + rect + "</g>\n");
    // Text is written as it is, without escaping, and without line feeds
    // inside the text element, where they would become part of the text.
    const std::string text = written(loader.byId("t"));
    EXPECT_EQ(text.substr(text.find('>')), ">a\"b<tspan>c</tspan></text>\n");
    // The document stands for its root element.
    EXPECT_EQ(written(loader.doc()), written(loader.doc()->firstChild));
}

TEST(ElementWriting, ALongSubtreeIsWrittenWholeAndReadsBackTheSame)
{
    std::string body = "<g id='g'>";
    for (int i = 0; i < 400; ++i)
        body += "<rect id='r" + std::to_string(i) + "' width='" + std::to_string(i) + "' fill='#102030'/>";
    body += "</g>";
    Loader loader;
    ASSERT_EQ(loader.load(document(body)), 0);
    const std::string text = written(loader.doc());
    EXPECT_GT(text.size(), 10024u);
    EXPECT_NE(text.find(" id=\"r399\" fill=\"#102030\"/>\n</g>\n</svg>\n"), std::string::npos);
    Loader again;
    ASSERT_EQ(again.load(text), 0);
    EXPECT_EQ(written(again.doc()), text);
}
