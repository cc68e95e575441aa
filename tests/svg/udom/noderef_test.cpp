// The reference-holding handle of wrappers: copies, moves, resets and hand-offs
// keep the wrapper's count right, also for a wrapper whose element went away.
#include "load_support.h"

#include "svg/udom/noderef.h"
#include "svg/udom/svgelement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vesktest;

namespace {

class NodeRefs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(loader.load("<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny'>"
                              "<text id='t'>a<tspan id='s'>b</tspan></text><rect id='r'/></svg>"),
                  0);
    }
    // The count of the element's wrapper, with no reference taken: 0 without one.
    uint32_t count(const char *id) const
    {
        const TIRN::XML::XMLElement *e = loader.byId(id);
        return e && e->wrapper ? e->wrapper->refCount() : 0;
    }

    Loader loader;
};

} // namespace

TEST_F(NodeRefs, CopiesMovesAndResetsKeepTheCount)
{
    NodeRef<SVGElement> a = NodeRef<SVGElement>::of(loader.byId("r"));
    ASSERT_TRUE(a);
    EXPECT_EQ(count("r"), 1u);
    {
        NodeRef<SVGElement> copy = a;
        EXPECT_EQ(copy.get(), a.get());
        EXPECT_EQ(count("r"), 2u);
        NodeRef<SVGElement> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(count("r"), 2u);
        NodeRef<SVGElement> assigned;
        assigned = moved;
        EXPECT_EQ(count("r"), 3u);
        assigned = std::move(moved);
        EXPECT_EQ(count("r"), 2u);
        assigned = assigned;
        EXPECT_EQ(count("r"), 2u);
        assigned.reset();
        EXPECT_EQ(count("r"), 1u);
        std::vector<NodeRef<SVGElement>> held(3, a);
        EXPECT_EQ(count("r"), 4u);
        held.erase(held.begin());
        EXPECT_EQ(count("r"), 3u);
    }
    EXPECT_EQ(count("r"), 1u);
    // Another element's handle assigned over the last reference lets the wrapper go.
    a = NodeRef<SVGElement>::of(loader.byId("t"));
    EXPECT_EQ(loader.byId("r")->wrapper, nullptr);
    EXPECT_EQ(count("t"), 1u);
    a = nullptr;
    EXPECT_EQ(loader.byId("t")->wrapper, nullptr);
}

TEST_F(NodeRefs, HandOffsTransferTheReferenceAsIs)
{
    // A reference an engine call answered is adopted, not counted again.
    SVGNode *raw = SVGNode::addRef(loader.byId("r"));
    NodeRef<> adopted = NodeRef<>::adopt(raw);
    EXPECT_EQ(count("r"), 1u);
    NodeRef<> shared = NodeRef<>::share(raw);
    EXPECT_EQ(count("r"), 2u);
    SVGNode *handed = shared.release();
    EXPECT_FALSE(shared);
    EXPECT_EQ(count("r"), 2u);
    SVGNode::deleteRef(handed);
    EXPECT_EQ(count("r"), 1u);
    adopted.reset(SVGNode::addRef(loader.byId("t")));
    EXPECT_EQ(loader.byId("r")->wrapper, nullptr);
    EXPECT_EQ(count("t"), 1u);
    EXPECT_FALSE(NodeRef<>::of(nullptr));
}

TEST_F(NodeRefs, AHandleOnAWrapperWhoseElementWentAwayStillCounts)
{
    NodeRef<SVGElement> tspan = NodeRef<SVGElement>::of(loader.byId("s"));
    NodeRef<SVGElement> text = NodeRef<SVGElement>::of(loader.byId("t"));
    text->setTextContent(reinterpret_cast<const uint16_t *>(u"new"));
    ASSERT_EQ(tspan->element(), nullptr);
    EXPECT_EQ(tspan->refCount(), 1u);
    NodeRef<SVGElement> copy = tspan;
    EXPECT_EQ(tspan->refCount(), 2u);
    copy.reset();
    EXPECT_EQ(tspan->refCount(), 1u);
}
