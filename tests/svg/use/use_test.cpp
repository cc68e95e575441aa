// Use elements: what they show, what they refuse to show, and that the
// element they show is back in its place whichever way the walk ends.
#include "render/render_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/use/use.h"
#include "resource_host.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <string>

using TIRN::MMS::Use;
using TIRN::MMS::UseState;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const uint32_t Green = 0xFF008000u, Clear = 0;

std::string svg(const std::string &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "viewBox=\"0 0 100 100\">" +
           body + "</svg>";
}

// Where an element sits in the tree.
struct Place {
    XMLElement *parent;
    XMLElement *nextSibling;
    bool operator==(const Place &o) const { return parent == o.parent && nextSibling == o.nextSibling; }
};

Place placeOf(const XMLElement *e)
{
    return {e->parent, e->nextSibling};
}

TEST(UseElement, ShowsTheReferencedElementAtItsOffsetAndPutsItBack)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<defs><rect id='r' width='20' height='20' fill='green'/><circle id='after' r='1'/></defs>"
                            "<use id='u' xlink:href='#r' x='50' y='30'/>")));
    XMLElement *r = s.byId("r"), *u = s.byId("u");
    const Place before = placeOf(r);
    const TIRN::XML::XMLBox box = r->drawnBox;
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(60, 40));
    EXPECT_EQ(Clear, s.pixel(10, 10)); // the rect in defs is not drawn in its own place
    EXPECT_TRUE(placeOf(r) == before);
    EXPECT_EQ(s.byId("after"), r->nextSibling);
    EXPECT_EQ(nullptr, u->firstChild);
    EXPECT_EQ(box.x1, r->drawnBox.x1);
    EXPECT_EQ(box.x2, r->drawnBox.x2);
}

TEST(UseElement, AReferenceThatWouldShowItselfShowsNothing)
{
    // Each draws a green rect of its own only if the use is refused; the
    // uses must show nothing (and the walk must end).
    const char *const cases[] = {
        // the use names itself
        "<use id='u' xlink:href='#u'/>",
        // the use names its own ancestor
        "<g id='g'><use id='u' xlink:href='#g'/></g>",
        // the use names an element inside itself, which names the use
        "<use id='u' xlink:href='#inner'><use id='inner' xlink:href='#u'/></use>",
        // two uses name each other's ancestors
        "<g id='a'><use id='u' xlink:href='#b'/></g><g id='b'><use xlink:href='#a'/></g>",
        // an inner use names the element whose child the outer use has taken
        // out of its place: walking it would climb back out through the
        // outer use
        "<defs><g id='h'><g id='g'><use id='u' xlink:href='#h'/></g></g></defs><use xlink:href='#g'/>",
    };
    for (const char *body : cases) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(std::string(body) + "<rect x='90' y='90' width='10' height='10' fill='green'/>"))) << body;
        XMLElement *u = s.byId("u");
        XMLElement *child = u->firstChild;
        const Place place = placeOf(u);
        ASSERT_EQ(0, s.drawAll()) << body;
        EXPECT_EQ(Green, s.pixel(95, 95)) << body;
        EXPECT_TRUE(placeOf(u) == place) << body;
        EXPECT_EQ(child, u->firstChild) << body;
    }
}

TEST(UseElement, AnElementOfAnotherNamespaceIsNotShown)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect id='r' width='20' height='20' fill='green'/><use id='u' xlink:href='#r'/>")));
    XMLElement *r = s.byId("r"), *u = s.byId("u");
    EXPECT_EQ(r, Use::referencedElement(u));
    // As an element of an XHTML document would be.
    r->nameSpace = 0x04;
    EXPECT_EQ(nullptr, Use::referencedElement(u));
    UseState state;
    ASSERT_EQ(0, state.initialize());
    EXPECT_EQ(Use::NOTHING_TO_SHOW, Use::apply(&state, u));
    EXPECT_EQ(nullptr, u->firstChild);
    state.deinitialize();
}

TEST(UseElement, ShowsAnElementOfAnotherDocumentOnceItArrivesButNotOfAnotherNamespace)
{
    Scene s(100, 100);
    vesktest::ResourceHost host(s.player);
    host.files["file:///skins/other.svg"] =
        "<svg xmlns='http://www.w3.org/2000/svg'><rect id='r' width='20' height='20' fill='green'/></svg>";
    host.files["file:///skins/page.html"] = "<html><body><p id='p'>text</p></body></html>";
    ASSERT_EQ(0, s.load(svg("<use id='u' xlink:href='other.svg#r' x='50'/><use id='v' xlink:href='page.html#p'/>")));
    XMLElement *u = s.byId("u"), *v = s.byId("v");
    EXPECT_EQ(nullptr, Use::referencedElement(u)); // not there yet
    host.answerRequests();
    XMLElement *r = Use::referencedElement(u);
    ASSERT_NE(nullptr, r);
    EXPECT_NE(s.doc(), r->ownerDocument);
    // The paragraph is there, but an element of an XHTML document.
    ASSERT_EQ(1u, host.cache.count("file:///skins/page.html"));
    const TIRN::XML::XMLIdmapEntry *p = host.cache["file:///skins/page.html"]->idMap.getObject("p");
    ASSERT_TRUE(p && p->kind == TIRN::XML::XMLIdmapEntry::ELEMENT);
    EXPECT_EQ(nullptr, Use::referencedElement(v));
    const Place place = placeOf(r);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(60, 10));
    EXPECT_EQ(Clear, s.pixel(10, 10));
    EXPECT_TRUE(placeOf(r) == place);
}

TEST(UseElement, AnInterruptedWalkPutsTheElementBackWithItsLayoutSlot)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<defs><g id='g'><rect width='10' height='10' fill='green'/>"
                            "<rect x='10' width='10' height='10' fill='green'/>"
                            "<rect x='20' width='10' height='10' fill='green'/></g><title id='t'>x</title></defs>"
                            "<use id='u' xlink:href='#g' y='50'/>")));
    XMLElement *g = s.byId("g"), *u = s.byId("u");
    const Place before = placeOf(g);
    g->layout = 3;
    // Interrupted at each element of the walk in turn: whichever it is, the
    // group is back in defs, the use empty, the slot the group's own.
    for (int stopAt = 1; stopAt < 12; stopAt++) {
        int calls = 0;
        struct Poll {
            int *calls;
            int stopAt;
        } poll = {&calls, stopAt};
        s.context.interruptData = &poll;
        s.context.interruptCallback = [](void *data) {
            Poll *p = (Poll *)data;
            return ++*p->calls >= p->stopAt ? 1 : 0;
        };
        s.redraw(true);
        s.context.interruptCallback = nullptr;
        EXPECT_TRUE(placeOf(g) == before) << stopAt;
        EXPECT_EQ(nullptr, u->firstChild) << stopAt;
        EXPECT_EQ(3, g->layout) << stopAt;
        EXPECT_EQ(0u, s.renderer.uses.stack.count) << stopAt;
    }
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(25, 55));
}

TEST(UseElement, AWalkOutOfMemoryPutsEveryElementBack)
{
    // Eight uses inside each other's targets: the walk's use stack and
    // scratch memory must grow as it goes deeper, and that growth fails.
    std::string body = "<defs><rect id='g0' width='10' height='10' fill='green'/>";
    for (int i = 1; i <= 8; i++)
        body += "<g id='g" + std::to_string(i) + "'><use xlink:href='#g" + std::to_string(i - 1) + "' x='1'/></g>";
    body += "</defs><use id='top' xlink:href='#g8' y='50'/>";
    Scene s(100, 100), expected(100, 100);
    ASSERT_EQ(0, s.load(svg(body)));
    ASSERT_EQ(0, expected.load(svg(body)));
    ASSERT_EQ(0, expected.drawAll());
    std::vector<Place> places;
    std::vector<XMLElement *> elements;
    for (int i = 0; i <= 8; i++) {
        XMLElement *g = s.byId(("g" + std::to_string(i)).c_str());
        elements.push_back(g);
        places.push_back(placeOf(g));
    }
    {
        vesktest::TestAllocator allocator;
        allocator.failAfter(0);
        EXPECT_EQ(TIRN::MMS::RS_INTERRUPTED, s.redraw(true));
    }
    for (size_t i = 0; i < elements.size(); i++) {
        EXPECT_TRUE(placeOf(elements[i]) == places[i]) << i;
        if (i > 0) {
            EXPECT_EQ(nullptr, elements[i]->firstChild->firstChild) << i; // the use inside is empty again
        }
    }
    EXPECT_EQ(nullptr, s.byId("top")->firstChild);
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(expected.pixels, s.pixels);
    EXPECT_EQ(Green, s.pixel(12, 55));
}

TEST(UseElement, UnapplyAllPutsBackNestedUsesNewestFirst)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<defs><rect id='r' width='5' height='5'/>"
                            "<g id='g'><use id='inner' xlink:href='#r'/></g></defs>"
                            "<use id='outer' xlink:href='#g'/>")));
    XMLElement *r = s.byId("r"), *g = s.byId("g"), *outer = s.byId("outer"), *inner = s.byId("inner");
    const Place rPlace = placeOf(r), gPlace = placeOf(g);
    UseState state;
    ASSERT_EQ(0, state.initialize());
    ASSERT_EQ(Use::APPLIED, Use::apply(&state, outer));
    EXPECT_EQ(outer, state.outermost);
    ASSERT_EQ(Use::APPLIED, Use::apply(&state, inner));
    EXPECT_EQ(outer, state.outermost);
    EXPECT_EQ(g, outer->firstChild);
    EXPECT_EQ(r, inner->firstChild);
    // Undoing the outer use while the inner one is applied is refused.
    EXPECT_FALSE(Use::unapply(&state, outer));
    Use::unapplyAll(&state);
    EXPECT_TRUE(placeOf(r) == rPlace);
    EXPECT_TRUE(placeOf(g) == gPlace);
    EXPECT_EQ(nullptr, outer->firstChild);
    EXPECT_EQ(nullptr, inner->firstChild);
    EXPECT_EQ(nullptr, state.outermost);
    state.deinitialize();
}

TEST(UseElement, ARedrawOfChangesDrawsWhatAWholeRedrawDraws)
{
    // A group drawn in its place and through a use, before and after it;
    // each change is redrawn by rectangles and compared with a whole
    // redraw of the same document.
    const char *const layouts[] = {
        "<g id='g'><rect id='a' width='20' height='20' fill='green'/><rect id='b' x='20' width='10' height='10' fill='blue'/></g>"
        "<use id='u' xlink:href='#g' x='50' y='50'/>",
        "<use id='u' xlink:href='#g' x='50' y='50'/>"
        "<g id='g'><rect id='a' width='20' height='20' fill='green'/><rect id='b' x='20' width='10' height='10' fill='blue'/></g>",
    };
    const struct {
        const char *id;
        uint32_t opcode;
        const char *value;
    } changes[] = {
        {"a", TIRN::MMS::DTDNumbers::ATTR_x, "30"},
        {"b", TIRN::MMS::DTDNumbers::ATTR_fill, "red"},
        {"g", TIRN::MMS::DTDNumbers::ATTR_transform, "translate(5 5)"},
        {"u", TIRN::MMS::DTDNumbers::ATTR_x, "10"},
        {"a", TIRN::MMS::DTDNumbers::ATTR_height, "40"},
    };
    for (const char *layout : layouts) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(layout)));
        ASSERT_EQ(0, s.drawAll());
        for (const auto &change : changes) {
            ASSERT_EQ(0, s.set(s.byId(change.id), change.opcode, change.value));
            ASSERT_EQ(0, s.redraw());
            const std::vector<uint32_t> dirty = s.pixels;
            ASSERT_EQ(0, s.drawAll());
            EXPECT_EQ(s.pixels, dirty) << layout << " after " << change.id << " " << change.value;
        }
    }
}

} // namespace
