// Nodes: reference counting, the protection of the script peer, member access
// through the peer, and which script assignments reach native properties.
#include "core/memnode.h"
#include "core/node.h"
#include "node_fixtures.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstdio>
#include <random>

namespace {

// Two distinct peer addresses; the recording bridge never looks inside them.
int peerA, peerB;

class NodePeer : public ::testing::Test
{
protected:
    RecordingBridge mBridge;
};

TEST_F(NodePeer, RefWithoutAPeerOnlyCounts)
{
    int deletions = 0;
    auto *node = new CountingNode(&deletions);
    EXPECT_EQ(node->ref(), node);
    node->ref();
    node->ref();
    EXPECT_EQ(node->getRefCount(), 3);
    node->deref();
    node->deref();
    EXPECT_EQ(mBridge.mProtectCalls + mBridge.mUnprotectCalls, 0);
    EXPECT_EQ(deletions, 0);
    node->deref();
    EXPECT_EQ(deletions, 1);
}

// Protected exactly while the count is above 1: from 1 to 2, not 0 to 1 or 2 to 3.
TEST_F(NodePeer, PeerIsProtectedWhileMoreThanTheWrapperHoldsTheNode)
{
    int deletions = 0;
    auto *node = new CountingNode(&deletions);
    node->setPrivate(&peerA); // count 0
    EXPECT_EQ(mBridge.mProtectCalls, 0);

    struct Step {
        bool ref;
        int protects, unprotects; // totals after the step
    };
    const Step steps[] = {
        {true, 0, 0},  // 0 -> 1
        {true, 1, 0},  // 1 -> 2
        {true, 1, 0},  // 2 -> 3
        {false, 1, 0}, // 3 -> 2
        {false, 1, 1}, // 2 -> 1
        {true, 2, 1},  // 1 -> 2
        {false, 2, 2}, // 2 -> 1
    };
    int count = 0;
    for (const Step &s : steps) {
        if (s.ref)
            node->ref();
        else
            node->deref();
        count += s.ref ? 1 : -1;
        EXPECT_EQ(mBridge.mProtectCalls, s.protects) << "at count " << count;
        EXPECT_EQ(mBridge.mUnprotectCalls, s.unprotects) << "at count " << count;
    }
    EXPECT_EQ(mBridge.protections(&peerA), 0);
    node->deref(); // 1 -> 0
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(mBridge.mUnprotectCalls, 2);
}

TEST_F(NodePeer, SetPrivateMovesTheProtection)
{
    variant holder(new CountingNode);
    Node *node = VARIANT_TO_NODE(holder);

    // Count 1: the peer is stored, not protected; the next ref protects it.
    node->setPrivate(&peerA);
    EXPECT_EQ(node->getPrivate(), &peerA);
    EXPECT_EQ(mBridge.protections(&peerA), 0);
    variant second(holder);
    EXPECT_EQ(mBridge.protections(&peerA), 1);

    // Count 2: a new peer takes the protection over.
    node->setPrivate(&peerB);
    EXPECT_EQ(mBridge.protections(&peerA), 0);
    EXPECT_EQ(mBridge.protections(&peerB), 1);

    // Count 2, null: the old peer is unprotected and no peer is left.
    node->setPrivate(nullptr);
    EXPECT_EQ(node->getPrivate(), nullptr);
    EXPECT_EQ(mBridge.protections(&peerB), 0);
    second = VARIANT_NULL;
    EXPECT_EQ(mBridge.mUnprotectCalls, 2);
}

// Whatever the order of refs, derefs and peer changes, each peer holds one
// protection exactly while it is the node's peer and the count is above 1, and
// never a negative number of them.
TEST_F(NodePeer, ProtectionStaysBalancedOverAnySequence)
{
    int deletions = 0;
    auto *node = new CountingNode(&deletions);
    node->ref(); // a keeper, so the random walk never frees the node
    int peers[3];
    void *const choices[] = {&peers[0], &peers[1], &peers[2], nullptr};
    std::mt19937 random(20240611);
    for (int step = 0; step < 2000; ++step) {
        const int action = int(random() % 3);
        if (action == 0 && node->getRefCount() < 6)
            node->ref();
        else if (action == 1 && node->getRefCount() > 1)
            node->deref();
        else
            node->setPrivate(choices[random() % 4]);
        for (void *peer : choices) {
            if (!peer)
                continue;
            const bool shouldHold = node->getPrivate() == peer && node->getRefCount() > 1;
            ASSERT_EQ(mBridge.protections(peer), shouldHold ? 1 : 0) << "step " << step;
        }
    }
    node->setPrivate(nullptr);
    while (node->getRefCount() > 1)
        node->deref();
    node->deref();
    EXPECT_EQ(deletions, 1);
}

TEST_F(NodePeer, CallRunsNativeMethodsNativelyAndTheRestThroughThePeer)
{
    variant holder(new MemNode(QStringLiteral("m")));
    Node *node = VARIANT_TO_NODE(holder);
    variant child(new MemNode(QStringLiteral("child")));

    // No peer: a name that is not a native method answers invalid.
    EXPECT_EQ(node->call(QStringLiteral("handle"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(node->callScript(QStringLiteral("append"), 1, &child), VARIANT_INVALID);

    node->setPrivate(&peerA);
    // "append" has the mask 512: native even with a peer.
    EXPECT_EQ(node->call(QStringLiteral("append"), 1, &child), holder);
    EXPECT_EQ(node->getChildCount(), 1);
    EXPECT_TRUE(mBridge.mLog.isEmpty());
    // Anything else goes to the script function on the peer.
    variant args[] = {variant(1), variant(2)};
    EXPECT_EQ(node->call(QStringLiteral("handle"), 2, args), mBridge.mAnswer);
    EXPECT_EQ(mBridge.mLog,
              QStringList{QString::asprintf("call %p handle 2", static_cast<void *>(&peerA))});
    node->setPrivate(nullptr);
}

TEST_F(NodePeer, PropertiesGoThroughThePeerWhenThereIsOne)
{
    variant holder(new MemNode(QStringLiteral("m")));
    Node *node = VARIANT_TO_NODE(holder);
    node->setProperty(QStringLiteral("x"), variant(5));
    EXPECT_EQ(node->getProperty(QStringLiteral("x")), variant(5));
    EXPECT_TRUE(mBridge.mLog.isEmpty());

    node->setPrivate(&peerA);
    node->setProperty(QStringLiteral("x"), variant(6));
    EXPECT_EQ(node->getProperty(QStringLiteral("x")), mBridge.mAnswer);
    const QString peer = QString::asprintf("%p", static_cast<void *>(&peerA));
    EXPECT_EQ(mBridge.mLog, (QStringList{QStringLiteral("set %1 x 6").arg(peer),
                                         QStringLiteral("get %1 x").arg(peer)}));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("x")), variant(5)) << "the bridge wrote nothing";
    node->setPrivate(nullptr);
}

// Without a script binding, a node with a peer counts as usual and its script
// side answers invalid.
TEST(NodeWithoutBridge, PeerRequestsAreInert)
{
    int deletions = 0;
    auto *node = new CountingNode(&deletions);
    node->ref();
    node->setPrivate(&peerA);
    node->ref();
    node->deref();
    EXPECT_EQ(node->callScript(QStringLiteral("f"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(node->getProperty(QStringLiteral("f")), VARIANT_INVALID);
    node->setProperty(QStringLiteral("f"), variant(1));
    node->setPrivate(nullptr);
    node->deref();
    EXPECT_EQ(deletions, 1);
}

TEST(Node, DefaultsOfTheBaseClass)
{
    variant holder(new CountingNode(nullptr, QStringLiteral("plain")));
    Node *node = VARIANT_TO_NODE(holder);
    EXPECT_EQ(node->getName(), QStringLiteral("plain"));
    EXPECT_TRUE(node->getClassId().isNull());
    EXPECT_FALSE(node->isSerializable());
    EXPECT_EQ(node->getChildCount(), 0);
    EXPECT_EQ(node->getChild(0), VARIANT_INVALID);
    node->setChild(0, variant(1));
    EXPECT_EQ(node->getChildCount(), 0);
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("x")), 1u);

    char expected[64];
    std::snprintf(expected, sizeof expected, "Node %p ", static_cast<void *>(node));
    EXPECT_EQ(node->toString(), QString::fromLatin1(expected));
    EXPECT_TRUE(node->toString().endsWith(QLatin1Char(' ')));

    variant other(new CountingNode);
    EXPECT_TRUE(node->equals(node));
    EXPECT_FALSE(node->equals(VARIANT_TO_NODE(other)));
    EXPECT_FALSE(node->equals(nullptr));
}

// A node with a member table: a string property and a method.
class Labelled : public Node
{
public:
    Labelled() { mpMetaNode = &table(); }
    QString getName() override { return QStringLiteral("labelled"); }

private:
    variant label() { return variant(QStringLiteral("l")); }
    void setLabel(variant) {}
    variant run(int, variant *) { return VARIANT_NULL; }
    static MetaNode &table()
    {
        static MetaNode t = [] {
            MetaNode m;
            m.addProperty(QStringLiteral("label"), VARIANT_TYPE_STRING, &Labelled::label,
                          &Labelled::setLabel);
            m.addMethod(QStringLiteral("run"), VARIANT_TYPE_NULL, &Labelled::run, 0, 0);
            return m;
        }();
        return t;
    }
};

TEST(Node, PropIsSupportedDecidesWhereScriptAssignmentsGo)
{
    variant labelled(new Labelled);
    variant memory(new MemNode(QStringLiteral("m")));
    Node *l = VARIANT_TO_NODE(labelled);
    Node *m = VARIANT_TO_NODE(memory);
    struct Case {
        const char *what;
        VariantType type;
        Node *node;
        const char *name;
        bool supported;
    };
    const Case cases[] = {
        {"null to a string property", VARIANT_TYPE_NULL, l, "label", true},
        {"string to a string property", VARIANT_TYPE_STRING, l, "label", true},
        {"integer to a string property", VARIANT_TYPE_INT, l, "label", false},
        {"null to an unknown name", VARIANT_TYPE_NULL, l, "nothing", false},
        {"null to a method", VARIANT_TYPE_NULL, l, "run", false},
        {"invalid", VARIANT_TYPE_INVALID, l, "label", false},
        {"method type", VARIANT_TYPE_METHOD, l, "label", false},
        {"raw bytes", VARIANT_TYPE_RAW, m, "free", false},
        {"integer to a memory node", VARIANT_TYPE_INT, m, "free", true},
        {"string to a memory node", VARIANT_TYPE_STRING, m, "free", true},
        {"node to a memory node", VARIANT_TYPE_NODE, m, "free", true},
        {"null to a memory node", VARIANT_TYPE_NULL, m, "free", true},
        {"boolean to a memory node", VARIANT_TYPE_BOOL, m, "free", false},
        {"double to a memory node", VARIANT_TYPE_DOUBLE, m, "free", false},
        {"string over a memory node method", VARIANT_TYPE_STRING, m, "append", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(propIsSupported(c.type, c.node, QLatin1String(c.name)), c.supported) << c.what;
    EXPECT_FALSE(propIsSupported(VARIANT_TYPE_INT, nullptr, QStringLiteral("x")));
}

} // namespace
