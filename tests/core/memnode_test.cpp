// Memory nodes: properties, children, the script methods, the dump, and the
// factory that rebuilds nodes from class ids.
#include "core/memnode.h"
#include "core/nodemaker.h"
#include "capture.h"
#include "node_fixtures.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace {

// A memory node held by a variant, as scripts and native owners hold them.
class MemNodeTest : public ::testing::Test
{
protected:
    MemNodeTest() : mHolder(new MemNode(QStringLiteral("ctx"))) {}

    MemNode *node() { return static_cast<MemNode *>(VARIANT_TO_NODE(mHolder)); }
    variant call(const char *name, std::initializer_list<variant> args = {})
    {
        std::vector<variant> array(args);
        return node()->callNative(QLatin1String(name), int(array.size()), array.data());
    }
    static variant newNode(int *deletions = nullptr)
    {
        return variant(new CountingNode(deletions));
    }

    variant mHolder;
};

TEST_F(MemNodeTest, Identity)
{
    EXPECT_EQ(node()->getName(), QStringLiteral("ctx"));
    EXPECT_EQ(node()->getClassId(), QStringLiteral("core.MemNode"));
    EXPECT_EQ(node()->getClassId(), QLatin1String(HASHNODE));
    EXPECT_TRUE(node()->isSerializable());
}

TEST_F(MemNodeTest, SupportedTypes)
{
    for (const char *method : {"append", "remove", "newNode", "dump", "clear"})
        EXPECT_EQ(node()->getSupportedTypes(QLatin1String(method)), 512u) << method;
    node()->setNativeProperty(QStringLiteral("set"), variant(1));
    for (const char *name : {"set", "unset", "Append", ""})
        EXPECT_EQ(node()->getSupportedTypes(QLatin1String(name)), 400u) << name;
}

TEST_F(MemNodeTest, PropertiesStoreAnyValue)
{
    EXPECT_EQ(node()->getNativeProperty(QStringLiteral("never")), VARIANT_NULL);
    EXPECT_TRUE(node()->setNativeProperty(QStringLiteral("a"), variant(1)));
    EXPECT_TRUE(node()->setNativeProperty(QStringLiteral("a"), variant(QStringLiteral("two"))));
    // The type is not tested here: scripts are kept to the mask by propIsSupported.
    EXPECT_TRUE(node()->setNativeProperty(QStringLiteral("b"), VARIANT_TRUE));
    EXPECT_TRUE(node()->setNativeProperty(QStringLiteral("c"), variant(0.5)));
    EXPECT_EQ(node()->getNativeProperty(QStringLiteral("a")).text(), QStringLiteral("two"));
    EXPECT_EQ(node()->getNativeProperty(QStringLiteral("b")), VARIANT_TRUE);
    EXPECT_EQ(node()->getNativeProperty(QStringLiteral("c")), variant(0.5));
    EXPECT_EQ(node()->getProperties().keys(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(MemNodeTest, StoredNodesLiveAsLongAsTheMemoryNode)
{
    int deletions = 0;
    node()->setNativeProperty(QStringLiteral("p"), newNode(&deletions));
    node()->append(newNode(&deletions));
    node()->setChild(1, newNode(&deletions));
    EXPECT_EQ(deletions, 0);
    // Replacing a property gives its node back.
    node()->setNativeProperty(QStringLiteral("p"), variant(1));
    EXPECT_EQ(deletions, 1);
    mHolder = VARIANT_NULL;
    EXPECT_EQ(deletions, 3);
}

TEST_F(MemNodeTest, AppendTakesOneNode)
{
    variant child = newNode();
    EXPECT_EQ(call("append", {variant(QStringLiteral("text"))}), VARIANT_INVALID);
    EXPECT_EQ(call("append", {}), VARIANT_INVALID);
    EXPECT_EQ(call("append", {child, child}), VARIANT_INVALID);
    EXPECT_EQ(node()->getChildCount(), 0);

    EXPECT_EQ(call("append", {child}), mHolder) << "answers the memory node itself";
    EXPECT_EQ(call("append", {child}), mHolder);
    EXPECT_EQ(node()->getChildCount(), 2) << "the same node twice is two children";
    EXPECT_EQ(VARIANT_TO_NODE(child)->getRefCount(), 3);

    node()->append(variant(5)); // the native form ignores what is not a node
    EXPECT_EQ(node()->getChildCount(), 2);
}

TEST_F(MemNodeTest, RemoveTakesOutTheFirstEqualChild)
{
    variant a = newNode(), b = newNode(), stranger = newNode();
    for (const variant &child : {a, b, a})
        node()->append(child);

    EXPECT_EQ(call("remove", {stranger}), VARIANT_INVALID);
    EXPECT_EQ(call("remove", {variant(QStringLiteral("a"))}), VARIANT_INVALID);
    EXPECT_EQ(call("remove", {a, b}), VARIANT_INVALID);
    EXPECT_EQ(node()->getChildCount(), 3);

    EXPECT_EQ(call("remove", {a}), mHolder);
    ASSERT_EQ(node()->getChildCount(), 2);
    EXPECT_EQ(node()->getChild(0), b);
    EXPECT_EQ(node()->getChild(1), a);

    // The native form compares any value and answers whether it removed one.
    node()->setChild(2, variant(7));
    EXPECT_TRUE(node()->remove(variant(7)));
    EXPECT_FALSE(node()->remove(variant(7)));
}

TEST_F(MemNodeTest, ClearKeepsPropertiesAndOtherNamesAnswerInvalid)
{
    node()->append(newNode());
    node()->setNativeProperty(QStringLiteral("kept"), variant(1));
    EXPECT_EQ(call("clear", {variant(1), variant(2)}), mHolder) << "arguments are ignored";
    EXPECT_EQ(node()->getChildCount(), 0);
    EXPECT_EQ(node()->getNativeProperty(QStringLiteral("kept")), variant(1));

    EXPECT_EQ(call("newNode"), VARIANT_INVALID);
    EXPECT_EQ(call("unknown"), VARIANT_INVALID);
    EXPECT_EQ(call("Append", {newNode()}), VARIANT_INVALID);
}

TEST_F(MemNodeTest, IndexedChildren)
{
    // setChild: below 0 and beyond the end do nothing; at the end any value is appended.
    node()->setChild(-1, variant(1));
    node()->setChild(1, variant(1));
    EXPECT_EQ(node()->getChildCount(), 0);
    node()->setChild(0, variant(QStringLiteral("first")));
    node()->setChild(1, variant(2));
    node()->setChild(0, VARIANT_TRUE);
    ASSERT_EQ(node()->getChildCount(), 2);
    EXPECT_EQ(node()->getChild(0), VARIANT_TRUE);
    EXPECT_EQ(node()->getChild(1), variant(2));

    for (int outside : {-1, 2, 100})
        EXPECT_EQ(node()->getChild(outside), VARIANT_INVALID) << outside;
}

TEST_F(MemNodeTest, DumpWritesPropertiesInNameOrder)
{
    variant other = newNode();
    node()->setNativeProperty(QStringLiteral("zeta"), variant(3));
    node()->setNativeProperty(QStringLiteral("alpha"), VARIANT_TRUE);
    node()->setNativeProperty(QStringLiteral("mid"), other);
    node()->setNativeProperty(QStringLiteral("none"), VARIANT_NULL);
    node()->setNativeProperty(QStringLiteral("caf\u00e9"), variant(QStringLiteral("\u00e0 la")));
    node()->append(newNode());

    vesktest::CaptureFd out(1);
    EXPECT_EQ(call("dump"), mHolder);
    const QByteArray expected = QByteArray("Key=alpha\nValue=true\n") + "Key=caf\xe9\nValue=\xe0 la\n" +
                                "Key=mid\nValue=" + other.toString().toLatin1() + "\n" +
                                "Key=none\nValue=\n" + "Key=zeta\nValue=3\n";
    EXPECT_EQ(out.text(), expected);
}

TEST(MemNodeDump, WithoutPropertiesWritesNothing)
{
    variant holder(new MemNode(QStringLiteral("")));
    holder.nodeValue()->setChild(0, variant(1));
    vesktest::CaptureFd out(1);
    static_cast<MemNode *>(holder.nodeValue())->dump();
    EXPECT_EQ(out.text(), QByteArray());
}

TEST(NodeMaker, MakesMemoryNodesByClassId)
{
    variant made = NodeMaker::createNode(QStringLiteral("core.MemNode"));
    ASSERT_EQ(made.type(), VARIANT_TYPE_NODE);
    Node *node = VARIANT_TO_NODE(made);
    EXPECT_EQ(node->getRefCount(), 1);
    EXPECT_EQ(node->getClassId(), QStringLiteral("core.MemNode"));
    EXPECT_EQ(node->getName(), QStringLiteral(""));
    EXPECT_FALSE(node->getName().isNull());
    const variant another = NodeMaker::createNode(QStringLiteral("core.MemNode"));
    EXPECT_NE(VARIANT_TO_NODE(another), node);

    for (const QString &id : {QString(), QStringLiteral(""), QStringLiteral("core.memnode"),
                              QStringLiteral("unknown.Node")}) {
        const variant answer = NodeMaker::createNode(id);
        EXPECT_EQ(answer.type(), VARIANT_TYPE_INT) << qPrintable(id);
        EXPECT_EQ(answer.intValue(), 0) << qPrintable(id);
    }
}

int gMadeBy = 0;
variant makeFirst()
{
    gMadeBy = 1;
    return variant(new CountingNode);
}
variant makeSecond()
{
    gMadeBy = 2;
    return variant(new CountingNode);
}

TEST(NodeMaker, LaterRegistrationsReplaceEarlierOnes)
{
    NodeMaker::registerMaker("test.Counting", &makeFirst);
    EXPECT_EQ(NodeMaker::createNode(QStringLiteral("test.Counting")).type(), VARIANT_TYPE_NODE);
    EXPECT_EQ(gMadeBy, 1);
    NodeMaker::registerMaker("test.Counting", &makeSecond);
    NodeMaker::createNode(QStringLiteral("test.Counting"));
    EXPECT_EQ(gMadeBy, 2);
    // Registrations that cannot work are refused without harm.
    NodeMaker::registerMaker(nullptr, &makeFirst);
    NodeMaker::registerMaker("test.Nothing", nullptr);
    EXPECT_EQ(NodeMaker::createNode(QStringLiteral("test.Nothing")).type(), VARIANT_TYPE_INT);
    // The built-in maker is still there.
    EXPECT_EQ(NodeMaker::createNode(QStringLiteral("core.MemNode")).type(), VARIANT_TYPE_NODE);
}

} // namespace
