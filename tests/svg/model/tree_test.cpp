// The tree operations, their refusals, and the walks up and down the tree.
#include "svg_support.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>
#include <vector>

using TIRN::MMS::Element;
using namespace TIRN::XML;
using namespace vesktest;

namespace {

std::vector<XMLElement *> childrenOf(const XMLElement *e)
{
    std::vector<XMLElement *> out;
    for (XMLElement *c = e->firstChild; c; c = c->nextSibling) {
        EXPECT_EQ(c->parent, e);
        out.push_back(c);
    }
    return out;
}

} // namespace

TEST(Tree, InsertionsAndRemovalLinkWhereAsked)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *a = d.make(ELEM_rect);
    XMLElement *b = d.make(ELEM_circle);
    XMLElement *c = d.make(ELEM_line);
    EXPECT_EQ(g->insertBefore(a, nullptr, false), 0);
    EXPECT_EQ(g->insertBefore(c, nullptr, false), 0);
    EXPECT_EQ(g->insertBefore(b, c, false), 0);
    EXPECT_EQ(childrenOf(g), (std::vector<XMLElement *>{a, b, c}));
    // Moving a child inside its parent, and to another parent.
    EXPECT_EQ(g->insertAfter(a, c, false), 0);
    EXPECT_EQ(childrenOf(g), (std::vector<XMLElement *>{b, c, a}));
    EXPECT_EQ(g->insertBefore(a, b, false), 0);
    EXPECT_EQ(childrenOf(g), (std::vector<XMLElement *>{a, b, c}));
    EXPECT_EQ(d.root()->insertAfter(b, g, false), 0);
    EXPECT_EQ(childrenOf(g), (std::vector<XMLElement *>{a, c}));
    EXPECT_EQ(childrenOf(d.root()), (std::vector<XMLElement *>{g, b}));
    EXPECT_EQ(g->getChildCount(), 2u);
    EXPECT_TRUE(g->isAChild(c));
    EXPECT_FALSE(g->isAChild(b));

    EXPECT_EQ(g->removeChild(c), 0);
    EXPECT_EQ(c->parent, nullptr);
    EXPECT_EQ(c->nextSibling, nullptr);
    EXPECT_EQ(childrenOf(g), (std::vector<XMLElement *>{a}));
    // Trusted insertion after into an empty element makes the first child.
    XMLElement *empty = d.add(d.root(), ELEM_g);
    EXPECT_EQ(empty->insertAfter(c, a, true), 0);
    EXPECT_EQ(childrenOf(empty), (std::vector<XMLElement *>{c}));
}

TEST(Tree, RefusedInsertionsChangeNothing)
{
    SvgDocument d;
    SvgDocument other;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *inner = d.add(g, ELEM_g);
    XMLElement *leaf = d.add(inner, ELEM_rect);
    XMLElement *sibling = d.add(g, ELEM_circle);
    XMLElement *stranger = other.add(other.root(), ELEM_rect);
    XMLElement *detached = d.make(ELEM_rect);

    struct Case {
        const char *what;
        XMLElement *parent, *child, *ref;
        bool after;
        int status;
    };
    const Case cases[] = {
        {"into itself", g, g, nullptr, false, TIRN::ST_HIERARCHY},
        {"an ancestor under its descendant", leaf, g, nullptr, false, TIRN::ST_HIERARCHY},
        {"the root under its grandchild, after", leaf, d.root(), nullptr, false, TIRN::ST_HIERARCHY},
        {"a second child of the document", d.doc(), detached, nullptr, false, TIRN::ST_HIERARCHY},
        {"the document itself", g, d.doc(), nullptr, false, TIRN::ST_HIERARCHY},
        {"from another document", g, stranger, nullptr, false, TIRN::ST_WRONG_DOCUMENT},
        {"before a child of another element", g, detached, leaf, false, TIRN::ST_NOT_FOUND},
        {"before itself", g, sibling, sibling, false, TIRN::ST_NOT_FOUND},
        {"after a child of another element", g, sibling, leaf, true, TIRN::ST_NOT_FOUND},
        {"null child", g, nullptr, nullptr, false, TIRN::ST_MISSING_ARGUMENT},
        {"after a null reference", g, detached, nullptr, true, TIRN::ST_MISSING_ARGUMENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XMLElement *oldParent = c.child ? c.child->parent : nullptr;
        XMLElement *oldNext = c.child ? c.child->nextSibling : nullptr;
        int status = c.after ? c.parent->insertAfter(c.child, c.ref, false) : c.parent->insertBefore(c.child, c.ref, false);
        EXPECT_EQ(status, c.status);
        if (c.child) {
            EXPECT_EQ(c.child->parent, oldParent) << "the child was not detached";
            EXPECT_EQ(c.child->nextSibling, oldNext);
        }
        EXPECT_EQ(childrenOf(g), (std::vector<XMLElement *>{inner, sibling}));
        EXPECT_EQ(childrenOf(inner), (std::vector<XMLElement *>{leaf}));
        EXPECT_EQ(childrenOf(d.doc()), (std::vector<XMLElement *>{d.root()}));
    }
    // Trusted insertion skips the checks but still needs its reference.
    EXPECT_EQ(g->insertBefore(detached, leaf, true), TIRN::ST_NOT_FOUND);
    Element::destroy(detached);
}

TEST(Tree, RemoveChildRefusals)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    EXPECT_EQ(g->removeChild(nullptr), 0);
    EXPECT_EQ(g->removeChild(rect), TIRN::ST_NOT_FOUND) << "no children";
    XMLElement *child = d.add(g, ELEM_circle);
    EXPECT_EQ(g->removeChild(rect), TIRN::ST_NOT_FOUND) << "not among them";
    EXPECT_EQ(rect->parent, d.root());
    EXPECT_EQ(g->removeChild(child), 0);
    Element::destroy(child);
}

TEST(Tree, AncestorsStopAtTheDocument)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *rect = d.add(g, ELEM_rect);
    EXPECT_TRUE(rect->isAnAncestor(rect));
    EXPECT_TRUE(rect->isAnAncestor(d.root()));
    EXPECT_FALSE(rect->isAnAncestor(d.doc()));
    EXPECT_FALSE(g->isAnAncestor(rect));

    TIRN::Graphics2D::MMContext2D context;
    for (bool withContext : {false, true}) {
        SCOPED_TRACE(withContext ? "stack of the graphics context" : "no context");
        d.doc()->context = withContext ? &context : nullptr;
        struct Case {
            XMLElement *from;
            std::vector<XMLElement *> chain;
        };
        const Case cases[] = {
            {rect, {rect, g, d.root()}},
            {d.root(), {d.root()}},
            {d.doc(), {}},
        };
        for (const Case &c : cases) {
            XMLElement **chain = nullptr;
            unsigned count = 99;
            ASSERT_EQ(c.from->getAncestors(&chain, &count), 0);
            ASSERT_EQ(count, c.chain.size());
            EXPECT_EQ(chain == nullptr, c.chain.empty());
            for (unsigned i = 0; i < count; ++i)
                EXPECT_EQ(chain[i], c.chain[i]);
            c.from->releaseAncestors(chain);
        }
        EXPECT_EQ(context.stack.used, 0u) << "every block was given back";
    }
    d.doc()->context = nullptr;
}

TEST(Tree, DestroyingADeepSubtreeNeedsNoDeepCallStack)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    XMLElement *e = g;
    for (int i = 0; i < 200000; ++i)
        e = d.add(e, i % 7 == 0 ? ELEM_switch : ELEM_g);
    for (int i = 0; i < 3; ++i)
        d.add(g, ELEM_rect)->setAttribute(ATTR_fill, VK_STRING, narrowString("x"));
    g->destroySubtree();
    EXPECT_EQ(g->firstChild, nullptr);
    EXPECT_EQ(g->getChildCount(), 0u);
}
