// The reference-holding handle of script nodes: a node handed to handles lives
// exactly as long as they do, however they are copied, moved or reset.
#include "node_fixtures.h"

#include "core/nodeptr.h"

#include <gtest/gtest.h>

#include <utility>

TEST(NodePtrs, ANodeLivesExactlyAsLongAsItsHandles)
{
    int deletions = 0;
    auto *node = new CountingNode(&deletions);
    {
        const NodePtr<CountingNode> first(node);
        EXPECT_EQ(node->getRefCount(), 1);
        NodePtr<CountingNode> copy = first;
        EXPECT_EQ(node->getRefCount(), 2);
        NodePtr<CountingNode> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.get(), node);
        EXPECT_EQ(node->getRefCount(), 2);
        NodePtr<CountingNode> assigned;
        assigned = moved;
        EXPECT_EQ(node->getRefCount(), 3);
        assigned = std::move(moved);
        EXPECT_EQ(node->getRefCount(), 2);
        assigned.reset();
        EXPECT_EQ(node->getRefCount(), 1);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);

    // A reset onto another node gives the old one back: here its last reference.
    NodePtr<Node> held(new CountingNode(&deletions));
    held.reset(new CountingNode(&deletions));
    EXPECT_EQ(deletions, 2);
    held = nullptr;
    EXPECT_EQ(deletions, 3);
}
