// The cursor that reads the subtree after the one a whole-document pass is
// in: it goes through exactly that subtree, in document order, one element
// a step, and takes each subtree once.
#include "render_support.h"

#include "svg/namespaces/core/walk/readahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::MMS::ReadAhead;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

void subtreeInOrder(const XMLElement *e, std::vector<const XMLElement *> *out)
{
    out->push_back(e);
    for (const XMLElement *c = e->firstChild; c; c = c->nextSibling)
        subtreeInOrder(c, out);
}

std::vector<const XMLElement *> readAll(ReadAhead *ahead)
{
    std::vector<const XMLElement *> read;
    for (int steps = 0; ahead->at && steps < 100; steps++) {
        read.push_back(ahead->at);
        ahead->step();
    }
    return read;
}

} // namespace

TEST(ReadAhead, ReadsTheNextSubtreeOnceInDocumentOrder)
{
    Scene s(10, 10);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg'>"
                        "<g id='a'><rect id='a1'/></g>"
                        "<g id='b'><g id='b1'><rect id='b1x'/><g id='b1y'><rect id='b1yz'/></g></g>"
                        "<g id='b2'><rect id='b2x'/></g><g id='b3'><rect id='b3x'/></g></g>"
                        "<rect id='c'/>"
                        "<g id='d'><rect id='d1'/></g>"
                        "</svg>"));
    struct Case {
        const char *entered;
        const char *read; // the subtree read, or null when none is
    } cases[] = {
        {"a", "b"},   // a subtree of several levels, ending deep inside
        {"b", "c"},   // a lone element
        {"b1", "b2"}, // within a subtree: up to b2 alone, not on to b3
        {"b2", "b3"}, // the last of its list: not on past its parent
        {"b1y", nullptr}, // no sibling after it
        {"d", nullptr},
    };
    for (const Case &c : cases) {
        ReadAhead ahead;
        ahead.entering(s.byId(c.entered));
        std::vector<const XMLElement *> expected;
        if (c.read)
            subtreeInOrder(s.byId(c.read), &expected);
        EXPECT_EQ(expected, readAll(&ahead)) << "entering " << c.entered;
    }

    // The subtree read is not read again when the pass enters it, nor is
    // another begun while one is being read.
    ReadAhead ahead;
    ahead.entering(s.byId("a"));
    ahead.step();
    ahead.entering(s.byId("b1"));
    std::vector<const XMLElement *> restOfB;
    subtreeInOrder(s.byId("b"), &restOfB);
    restOfB.erase(restOfB.begin());
    EXPECT_EQ(restOfB, readAll(&ahead));
    ahead.entering(s.byId("b"));
    EXPECT_EQ(nullptr, ahead.at);
    // Another subtree entered: the one after it is read.
    ahead.entering(s.byId("c"));
    std::vector<const XMLElement *> d;
    subtreeInOrder(s.byId("d"), &d);
    EXPECT_EQ(d, readAll(&ahead));
}
