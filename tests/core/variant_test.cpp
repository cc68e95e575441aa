// Variants: construction, the constants, comparison, text, the empty test and
// the node reference that a node variant owns.
#include "core/i18n.h"
#include "core/memnode.h"
#include "core/variant.h"
#include "node_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A pointer value that is never dereferenced; the raw-bytes variant only carries it.
void *fakePointer(std::uint64_t bits)
{
    return reinterpret_cast<void *>(static_cast<std::uintptr_t>(bits));
}

TEST(Variant, ConstantsAndConstructorsGiveTheirTypeAndValue)
{
    EXPECT_EQ(VARIANT_NULL.type(), 2u);
    EXPECT_EQ(VARIANT_INVALID.type(), 1u);
    EXPECT_EQ(VARIANT_TRUE.type(), 32u);
    EXPECT_TRUE(VARIANT_TRUE.boolValue());
    EXPECT_EQ(VARIANT_FALSE.type(), 32u);
    EXPECT_FALSE(VARIANT_FALSE.boolValue());
    EXPECT_EQ(variant().type(), VARIANT_TYPE_NULL);

    EXPECT_EQ(variant(-5).type(), VARIANT_TYPE_INT);
    EXPECT_EQ(variant(-5).intValue(), -5);
    EXPECT_EQ(variant(std::numeric_limits<int>::min()).intValue(), std::numeric_limits<int>::min());
    EXPECT_EQ(variant(2.25).type(), VARIANT_TYPE_DOUBLE);
    EXPECT_EQ(variant(2.25).doubleValue(), 2.25);
    EXPECT_EQ(variant(QStringLiteral("abc")).type(), VARIANT_TYPE_STRING);
    EXPECT_EQ(variant(QStringLiteral("abc")).text(), QStringLiteral("abc"));

    // Only strings carry text; accessors of another type answer zero.
    EXPECT_TRUE(variant(7).text().isNull());
    EXPECT_EQ(variant(QStringLiteral("7")).intValue(), 0);
    EXPECT_EQ(variant(true).intValue(), 0);

    // A null node pointer makes a null variant, not a node variant.
    variant fromNull(static_cast<Node *>(nullptr));
    EXPECT_EQ(fromNull.type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(VARIANT_TO_NODE(fromNull), nullptr);
}

TEST(Variant, ToStringFormatsEachType)
{
    struct Case {
        const char *what;
        variant value;
        QString text;
    };
    const Case cases[] = {
        {"integer", variant(42), QStringLiteral("42")},
        {"negative integer", variant(-7), QStringLiteral("-7")},
        {"true", VARIANT_TRUE, QStringLiteral("true")},
        {"false", VARIANT_FALSE, QStringLiteral("false")},
        {"double", variant(0.5), QStringLiteral("0.500000")},
        {"whole double", variant(3.0), QStringLiteral("3.000000")},
        {"string", variant(QStringLiteral("hello")), QStringLiteral("hello")},
        {"empty string", variant(QStringLiteral("")), QStringLiteral("")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.toString(), c.text) << c.what;

    EXPECT_FALSE(variant(QStringLiteral("")).toString().isNull());
    EXPECT_TRUE(VARIANT_NULL.toString().isNull());
    EXPECT_TRUE(VARIANT_INVALID.toString().isNull());
    EXPECT_TRUE(variant::fromRawBytes(fakePointer(0x1234)).toString().isNull());
}

TEST(Variant, NodeTextIsTheNodesOwnText)
{
    auto *node = new CountingNode;
    variant held(node);
    EXPECT_EQ(held.toString(), node->toString());
    char expected[64];
    std::snprintf(expected, sizeof expected, "Node %p ", static_cast<void *>(node));
    EXPECT_EQ(held.toString(), QString::fromLatin1(expected));
}

TEST(Variant, ComparisonByTypeThenValue)
{
    // The two variants keep the nodes alive while the cases copy them around.
    const variant keepA(new CountingNode), keepB(new CountingNode);
    Node *a = VARIANT_TO_NODE(keepA);
    Node *b = VARIANT_TO_NODE(keepB);
    const double nan = std::nan("");
    struct Case {
        const char *what;
        variant left, right;
        bool equal;
    };
    const Case cases[] = {
        {"true and false", VARIANT_TRUE, VARIANT_FALSE, false},
        {"null and null", VARIANT_NULL, VARIANT_NULL, true},
        {"invalid and invalid", VARIANT_INVALID, VARIANT_INVALID, true},
        {"null and invalid", VARIANT_NULL, VARIANT_INVALID, false},
        {"integer 1 and true", variant(1), VARIANT_TRUE, false},
        {"integer 0 and false", variant(0), VARIANT_FALSE, false},
        {"integer 0 and null", variant(0), VARIANT_NULL, false},
        {"equal integers", variant(-3), variant(-3), true},
        {"different integers", variant(3), variant(4), false},
        {"equal texts", variant(QStringLiteral("x")), variant(QStringLiteral("x")), true},
        {"different texts", variant(QStringLiteral("x")), variant(QStringLiteral("y")), false},
        {"digits and integer", variant(QStringLiteral("1")), variant(1), false},
        {"null and empty text", variant(QString()), variant(QStringLiteral("")), true},
        {"integer and same double", variant(2), variant(2.0), false},
        {"equal doubles", variant(0.25), variant(0.25), true},
        {"zero and minus zero", variant(0.0), variant(-0.0), true},
        {"NaN and NaN", variant(nan), variant(nan), false},
        {"same node", variant(a), variant(a), true},
        {"different nodes", variant(a), variant(b), false},
        {"node and its raw address", variant(a), variant::fromRawBytes(a), false},
        {"same buffer", variant::fromRawBytes(a), variant::fromRawBytes(a), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.left != c.right, !c.equal) << c.what;
        EXPECT_EQ(c.right != c.left, !c.equal) << c.what << " (reversed)";
    }
}

// Pointers are 64 bits here: two buffers whose addresses share their low 32 bits
// are still different values, and a pointer whose low 32 bits are zero is not
// an empty one.
TEST(Variant, PointerIdentityUsesTheWholePointer)
{
    if (sizeof(void *) < 8)
        GTEST_SKIP() << "pointers are 32 bits wide";
    const variant low = variant::fromRawBytes(fakePointer(0x100000000ull));
    const variant high = variant::fromRawBytes(fakePointer(0x200000000ull));
    EXPECT_TRUE(low != high);
    EXPECT_FALSE(low.isEmpty());
    EXPECT_EQ(low.rawBytes(), fakePointer(0x100000000ull));
}

TEST(Variant, EmptyTest)
{
    const variant node(new CountingNode);
    struct Case {
        const char *what;
        variant value;
        bool empty;
    };
    const Case cases[] = {
        {"null", VARIANT_NULL, true},
        {"invalid", VARIANT_INVALID, true},
        {"raw bytes without a buffer", variant::fromRawBytes(nullptr), true},
        {"raw bytes", variant::fromRawBytes(fakePointer(8)), false},
        {"node", node, false},
        {"integer 0", variant(0), false},
        {"false", VARIANT_FALSE, false},
        {"empty text", variant(QStringLiteral("")), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.isEmpty(), c.empty) << c.what;
}

TEST(Variant, HoldsOneReferenceToItsNode)
{
    int deletions = 0;
    auto *node = new CountingNode(&deletions);
    ASSERT_EQ(node->getRefCount(), 0);
    {
        variant held(node);
        EXPECT_EQ(node->getRefCount(), 1);
        EXPECT_EQ(VARIANT_TO_NODE(held), node);
        {
            variant copy(held);
            EXPECT_EQ(node->getRefCount(), 2);
        }
        EXPECT_EQ(node->getRefCount(), 1);

        variant moved(std::move(held));
        EXPECT_EQ(node->getRefCount(), 1);
        EXPECT_EQ(held.type(), VARIANT_TYPE_NULL);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Variant, AssignmentMovesReferencesBetweenNodes)
{
    int deletionsA = 0, deletionsB = 0;
    auto *a = new CountingNode(&deletionsA);
    auto *b = new CountingNode(&deletionsB);
    variant target(a);
    variant sameNode(a);
    ASSERT_EQ(a->getRefCount(), 2);

    target = sameNode; // the same node: the count does not move
    EXPECT_EQ(a->getRefCount(), 2);
    const variant &alias = target;
    target = alias;
    EXPECT_EQ(a->getRefCount(), 2);

    target = variant(b); // takes b, gives a back
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(b->getRefCount(), 1);

    sameNode = variant(7); // an integer over the last node variant of a frees a
    EXPECT_EQ(deletionsA, 1);
    EXPECT_EQ(sameNode.intValue(), 7);

    variant other(QStringLiteral("text"));
    other = target; // a string target takes a reference
    EXPECT_EQ(b->getRefCount(), 2);
    EXPECT_TRUE(other.text().isNull());
    other = std::move(target);
    EXPECT_EQ(b->getRefCount(), 1);
    other = VARIANT_INVALID;
    EXPECT_EQ(deletionsB, 1);
}

// The source of an assignment may live inside the node that the target gives
// back: the new value has to be in place before the old node goes.
TEST(Variant, AssignmentFromAValueOwnedByTheOldNode)
{
    int deletions = 0;
    auto *owner = new MemNode(QStringLiteral("owner"));
    auto *child = new CountingNode(&deletions);
    variant target(owner);
    owner->setNativeProperty(QStringLiteral("child"), variant(child));
    owner->setNativeProperty(QStringLiteral("label"), variant(QStringLiteral("kept")));

    target = *owner->getProperties().constFind(QStringLiteral("child")); // frees owner
    EXPECT_EQ(VARIANT_TO_NODE(target), child);
    EXPECT_EQ(child->getRefCount(), 1);

    auto *second = new MemNode(QStringLiteral("second"));
    variant text(second);
    second->setNativeProperty(QStringLiteral("label"), variant(QStringLiteral("kept")));
    text = *second->getProperties().constFind(QStringLiteral("label")); // frees second
    EXPECT_EQ(text.text(), QStringLiteral("kept"));

    target = VARIANT_NULL;
    EXPECT_EQ(deletions, 1);
}

// Raw bytes share the node bit but never count a reference: a node's own
// address carried as a buffer leaves its count alone.
TEST(Variant, RawBytesNeverTouchANodeReference)
{
    CountingNode node;
    {
        variant raw = variant::fromRawBytes(&node);
        variant copy(raw);
        variant assigned;
        assigned = raw;
        EXPECT_EQ(VARIANT_TO_NODE(raw), nullptr);
        EXPECT_EQ(raw.type(), VARIANT_TYPE_RAW);
        EXPECT_EQ(copy.rawBytes(), static_cast<void *>(&node));
        EXPECT_EQ(node.getRefCount(), 0);
    }
    EXPECT_EQ(node.getRefCount(), 0);
}

// The translator holder is made by the first conversion of a non-string value,
// once, even when several threads convert their first value together. Runs in
// a fresh process so that no earlier test has made the holder.
TEST(VariantDeathTest, TranslatorHolderIsMadeOnceOnFirstUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ok = I18NManager::mpI18NManager.load() == nullptr;
            ok = ok && variant(QStringLiteral("s")).toString() == QStringLiteral("s");
            ok = ok && I18NManager::mpI18NManager.load() == nullptr;
            std::vector<I18NManager *> seen(8, nullptr);
            std::vector<QString> texts(8);
            std::vector<std::thread> threads;
            for (int i = 0; i < 8; ++i) {
                threads.emplace_back([i, &seen, &texts] {
                    texts[size_t(i)] = variant(i).toString();
                    seen[size_t(i)] = I18NManager::getI18NManager();
                });
            }
            for (std::thread &t : threads)
                t.join();
            for (int i = 0; i < 8; ++i) {
                ok = ok && seen[size_t(i)] == I18NManager::mpI18NManager.load();
                ok = ok && texts[size_t(i)] == QString::number(i);
            }
            ok = ok && seen[0] != nullptr && seen[0]->getTranslator() != nullptr;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
